/*
 * Times a single action for the log, and limits how often per-frame code runs.
 */
#include "utils/timing/PerformanceUtils.h"

namespace quorvel::CustomUtils::PerformanceUtils {

MyStopwatch StartWatch(std::string label)
{
    return MyStopwatch(std::move(label));
}

void MeasureCodeExecutionTime(std::string label, const Action& action)
{
    MyStopwatch watch = StartWatch(std::move(label));
    Run(action);
    watch.Stop();
}

bool IsCanUpdate(float& countdown, float second)
{
    countdown -= Time::RealDelta();
    if (countdown > 0)
        return false;
    // Time past zero is not carried over: 0.1 left and a frame of 0.25 seconds fire, and the next
    // wait is the full `second`.
    countdown = second;
    return true;
}

bool IsCanUpdate1Second(float& countdown, float second)
{
    return IsCanUpdate(countdown, second);
}

} // namespace quorvel::CustomUtils::PerformanceUtils
