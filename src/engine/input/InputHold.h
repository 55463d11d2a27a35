#pragma once

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

#include <string>

namespace quorvel {

/// One owner's claim that taps be blocked. Taps are free only when no claim is left, so one owner giving its hold back
/// never frees another's. A hold is given back when the handle is released, reset or destroyed, and also once its
/// owner is gone: a routine that is stopped, or a view that is destroyed, while it holds, leaves nothing behind.
/// An empty handle holds nothing.
class InputHold {
public:
    InputHold() = default;
    /// `reason` names it in the log and in `InputHolds::Describe`.
    InputHold(const Lifetime& owner, std::string reason);
    InputHold(InputHold&& other) noexcept;
    InputHold& operator=(InputHold&& other) noexcept;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;
    ~InputHold() { Release(); }

    /// Gives the hold back; nothing when it holds nothing.
    void Release();
    /// Taken, not yet given back, and its owner alive.
    bool IsHeld() const;

private:
    unsigned id = 0;
};

/// The holds of this run.
namespace InputHolds {

/// Some hold is left. Holds whose owners are gone are given back first.
bool IsAnyHeld();
/// Each hold that is left, by reason, for messages.
std::string Describe();
/// Raised when a hold is taken or given back, and when a gone owner's hold is found; ask `IsAnyHeld` for the state.
Event<>& OnChange();

} // namespace InputHolds

} // namespace quorvel
