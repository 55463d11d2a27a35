#pragma once

#include "engine/core/Lifetime.h"
#include "utils/timing/MyStopwatch.h"

namespace quorvel::CustomUtils::PerformanceUtils {

MyStopwatch StartWatch(std::string label = "UnlabeledWatch");
void MeasureCodeExecutionTime(std::string label, const Action& action);

/// Asked once a frame, true once every `second` real seconds. A countdown that starts at 0 fires at once.
bool IsCanUpdate(float& countdown, float second);
bool IsCanUpdate1Second(float& countdown, float second = 1);

} // namespace quorvel::CustomUtils::PerformanceUtils
