#pragma once

#include "engine/motion/Routine.h"

#include <functional>
#include <stdexcept>

/// Waits with a time limit, for a routine to await: `co_await TaskEx::WaitUntil([this] { return isReady; })`.
/// The condition is asked on the main thread, at once and then every `frequency` real milliseconds, and never after
/// the awaiting routine has ended. What it throws comes out of the co_await.
namespace quorvel::TaskEx {

inline constexpr int NoTimeout = -1;

struct TimeoutError : std::runtime_error {
    TimeoutError() : runtime_error("The operation has timed out.") {}
};

Routine WaitUntil(std::function<bool()> condition, int frequency = 25, int timeout = NoTimeout);
Routine WaitWhile(std::function<bool()> condition, int frequency = 25, int timeout = NoTimeout);

} // namespace quorvel::TaskEx
