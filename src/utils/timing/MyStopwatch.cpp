/*
 * Wraps a Stopwatch with a label and log lines for its start and stop. Starting again after a stop
 * adds to the earlier time, and Stop gives that total.
 */
#include "utils/timing/MyStopwatch.h"

#include "engine/core/Log.h"
#include "utils/math/CalculatingUtils.h"
#include "utils/text/ToText.h"

#include <fmt/format.h>

namespace quorvel::CustomUtils {

MyStopwatch::MyStopwatch(std::string label, bool startStopwatch) : label(std::move(label))
{
    if (startStopwatch)
        Start();
}

void MyStopwatch::Start(bool print)
{
    // Logged before the counter starts, so that writing the line is not measured.
    if (print)
        LogStart(label);
    counter.Start();
}

float MyStopwatch::Stop(bool print)
{
    // Stopped before the text is built, for the same reason.
    counter.Stop();
    if (print)
        Log::Info(StopwatchLogstring(label) + ": " + msDetail(StopwatchUtils::ms(counter)));
    return GetElapsed();
}

std::string MyStopwatch::StopwatchLogstring(std::string_view label)
{
    return fmt::format("<b>[Stopwatch]</b> {}", label);
}

void MyStopwatch::LogStart(std::string_view label)
{
    Log::Info(StopwatchLogstring(label) + ": starting watch...");
}

std::string MyStopwatch::msDetail(float ms)
{
    // A frame at 60 per second: 500 ms is 0.5 secs and about 30 frames.
    constexpr float frameMs = 16.6667f;
    const auto rounded = [](float value) { return ToText(CalculatingUtils::Round(value, 2)); };
    return fmt::format("{0} secs, {1} ms (~{2} frames)", rounded(ms / 1000), rounded(ms), rounded(ms / frameMs));
}

} // namespace quorvel::CustomUtils
