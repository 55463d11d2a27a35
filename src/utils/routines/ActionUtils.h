#pragma once

#include "engine/core/Lifetime.h"

#include <memory>

namespace quorvel::CustomUtils {

/// An action that runs at most once, however many copies and callbacks are made of it.
class ActionRunOnce {
public:
    explicit ActionRunOnce(Action action) : state(std::make_shared<State>(State{std::move(action)})) {}

    bool IsAlreadyRun() const { return state->hasRun; }

    void Invoke() const
    {
        if (const Action action = std::exchange(state->action, {})) {
            state->hasRun = true;
            action();
        }
    }

    Action ToAction() const
    {
        return [self = *this] { self.Invoke(); };
    }

private:
    struct State {
        Action action;
        bool hasRun = false;
    };

    std::shared_ptr<State> state;
};

namespace ActionUtils {

/// A handler for any of the widgets' events, which drops the event's arguments.
inline auto ToEngineAction(Action action)
{
    return [action = std::move(action)](const auto&...) { Run(action); };
}

inline void InvokeIf(const Action& action, bool condition)
{
    if (condition)
        Run(action);
}

inline Action OnlyRunOnce(Action action)
{
    return ActionRunOnce(std::move(action)).ToAction();
}

} // namespace ActionUtils
} // namespace quorvel::CustomUtils
