#pragma once

#include <string>
#include <vector>

/// What hooks and callbacks threw. The game goes on after a fault; a test or a driver run fails on it.
namespace quorvel::Faults {

/// Logs and remembers the exception being handled.
void ReportCurrent();

/// The messages reported since the last call.
std::vector<std::string> Take();

/// Calls into game code from the engine: what it throws is reported and goes no further.
template <class Function>
void Contain(Function&& function)
{
    try {
        function();
    } catch (...) {
        ReportCurrent();
    }
}

} // namespace quorvel::Faults
