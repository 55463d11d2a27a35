/*
 * Keeps finished time in `banked` and the start of the current run in `startedAt`, which is empty
 * while stopped. Elapsed adds the two, so it can be read at any moment without stopping.
 */
#pragma once

#include "engine/core/Time.h"

#include <optional>

namespace quorvel::CustomUtils {

/// Adds up the real time between its starts and stops.
class Stopwatch {
public:
    bool IsRunning() const { return startedAt.has_value(); }
    TimeSpan Elapsed() const
    {
        return banked + TimeSpan::FromSeconds(startedAt ? Time::RealElapsed() - *startedAt : 0);
    }

    void Start()
    {
        // A second Start must not move the start, or the time since the first would be lost.
        if (!startedAt)
            startedAt = Time::RealElapsed();
    }
    void Stop()
    {
        // Banked before the reset, as Elapsed needs `startedAt`. When already stopped, this adds
        // 0.
        banked = Elapsed();
        startedAt.reset();
    }

private:
    TimeSpan banked;
    std::optional<double> startedAt;
};

namespace StopwatchUtils {

inline float secs(const Stopwatch& counter)
{
    return static_cast<float>(counter.Elapsed().TotalSeconds());
}

inline float ms(const Stopwatch& counter)
{
    return static_cast<float>(counter.Elapsed().TotalSeconds() * 1000);
}

} // namespace StopwatchUtils
} // namespace quorvel::CustomUtils
