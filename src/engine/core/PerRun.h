#pragma once

#include "engine/core/Lifetime.h"

#include <optional>

// Tests and the driver start the app many times in one process, so no plain static may hold state. These two forms
// are put back when the engine is torn down. (A static Ref needs neither: its object dies with the scene.)

namespace quorvel {

/// Runs `reset` when the engine is torn down, after the scene is gone. The last one given runs first.
void AtTeardown(Action reset);
void RunTeardown();

/// The run's one object of that type, made on first use.
template <class T>
T& PerRun()
{
    static std::optional<T> instance;
    if (!instance) {
        instance.emplace();
        AtTeardown([] { instance.reset(); });
    }
    return *instance;
}

/// A static number, flag or enum that reads and assigns like a plain one and starts every run at its first value.
template <class T>
class RunValue {
public:
    constexpr RunValue(T initial = {}) : first(initial), current(initial) {}
    RunValue(const RunValue&) = delete;

    operator T() const { return current; }

    RunValue& operator=(T value)
    {
        if (!std::exchange(assigned, true)) {
            AtTeardown([this] {
                current = first;
                assigned = false;
            });
        }
        current = value;
        return *this;
    }

private:
    T first;
    T current;
    bool assigned = false;
};

} // namespace quorvel
