#include "engine/core/Faults.h"

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"

namespace quorvel::Faults {
namespace {

/// A real game never takes them, and a hook may throw in every frame.
constexpr std::size_t MostRemembered = 100;

struct Reported {
    std::vector<std::string> messages;
};

std::string CurrentMessage()
{
    try {
        throw;
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "Unknown exception";
    }
}

} // namespace

void ReportCurrent()
{
    const std::string message = CurrentMessage();
    if (auto& messages = PerRun<Reported>().messages; messages.size() < MostRemembered)
        messages.push_back(message);
    Log::Error(message);
}

std::vector<std::string> Take()
{
    return std::exchange(PerRun<Reported>().messages, {});
}

} // namespace quorvel::Faults
