#pragma once

#include <vector>

// Maps progress from 0 to 1 onto a bar piece by piece, so that each milestone lands on its marker.

namespace quorvel::CustomUtils {

struct StartEndPair {
    float Start = 0;
    float End = 0;
};

struct MilestonePercentInfo {
    /// Without its end.
    StartEndPair DataValue;
    StartEndPair OutputPercent;
};

namespace MilestonePercentStatic {

/// The middle values are where one segment of the bar ends and the next begins. Unless there is one fewer of them than
/// of segments, the error is logged and the table is empty. A single segment throws std::out_of_range.
std::vector<MilestonePercentInfo> GeneratePercentInfos(const std::vector<StartEndPair>& outputPercent,
                                                       const std::vector<float>& middleDataValues);

/// Clamped at both ends. An empty table passes the value through.
float Evaluate(const std::vector<MilestonePercentInfo>& infos, float percent);
float EvaluateFromMilestones(const std::vector<StartEndPair>& outputPercent, const std::vector<float>& middleDataValues,
                             float percent);

} // namespace MilestonePercentStatic

/// What a bar keeps: its segments, the table made from them, and the last result.
struct MilestonePercentEvaluator {
    std::vector<StartEndPair> OutputPercent;
    std::vector<MilestonePercentInfo> DataValueToOutputPercent;
    float Output = 0;

    /// The old table holds until the middle values are set again.
    void SetOutputPercent(std::vector<StartEndPair> outputPercent);
    void SetMiddleValues(const std::vector<float>& middleValues);

    float Evaluate(float input);
    float Evaluate(float input, const std::vector<float>& middleValues);
    float ValidateOutput(float input) { return Evaluate(input); }
};

} // namespace quorvel::CustomUtils
