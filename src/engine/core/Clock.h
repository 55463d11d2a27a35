#pragma once

#include "engine/core/DateTime.h"

#include <optional>

/// How the engine drives what Time reads.
namespace quorvel::Clock {

/// With `virtualNow`, the clock is virtual and starts at that moment.
void Start(std::optional<DateTime> virtualNow);

/// The most game time that one frame can take, so that a stall does not skip an animation.
inline constexpr float LongestFrameSeconds = 0.1f;

/// `isAfterRest`: nothing moved before it, so there is no animation to skip, and game time takes the whole frame.
void BeginFrame(float realSeconds, bool isAfterRest = false);

/// Moves the calendar and real time of a virtual clock on. The system's clock is not moved.
void Skip(TimeSpan span);

} // namespace quorvel::Clock
