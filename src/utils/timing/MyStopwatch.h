#pragma once

#include "utils/timing/Stopwatch.h"

#include <string>
#include <string_view>

namespace quorvel::CustomUtils {

/// Times a piece of code for the log.
class MyStopwatch {
public:
    explicit MyStopwatch(std::string label, bool startStopwatch = true);

    void Start(bool print = true);
    /// Gives the elapsed seconds.
    float Stop(bool print = true);
    bool IsRunning() const { return counter.IsRunning(); }
    float GetElapsed() const { return StopwatchUtils::secs(counter); }

    static std::string StopwatchLogstring(std::string_view label);
    static void LogStart(std::string_view label);
    static std::string msDetail(float ms);

private:
    std::string label;
    Stopwatch counter;
};

} // namespace quorvel::CustomUtils
