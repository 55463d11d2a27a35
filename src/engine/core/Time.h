#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>

/// The only source of time. On a virtual clock all of it moves with the frames alone, and local time is UTC.
namespace quorvel::Time {

/// Game seconds since the last frame: scaled, and capped so that a stall does not skip an animation.
float Delta();
float RealDelta();

/// Game seconds since the start.
double Elapsed();
/// Real seconds since the start, time in the background included.
double RealElapsed();

std::int64_t FrameCount();

float Scale();
void SetScale(float scale);

DateTime Now();
DateTime UtcNow();
DateTime Today();

/// A value of unspecified kind is taken to be of the other kind.
DateTime ToLocal(DateTime moment);
DateTime ToUtc(DateTime moment);

/// The most frames a second that a window runs at.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

} // namespace quorvel::Time
