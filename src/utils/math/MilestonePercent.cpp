/*
 * Turns milestones into a table of segments and looks progress up in it. GeneratePercentInfos
 * pairs each stretch of input with its stretch of the bar, and Evaluate interpolates within the
 * one that holds the input. The evaluator keeps such a table between calls, so its segments must
 * be set before its middle values. Passing middle values to Evaluate rebuilds the table on that
 * call.
 */
#include "utils/math/MilestonePercent.h"

#include "utils/collections/ListAccess.h"
#include "utils/math/CalculatingUtils.h"

namespace quorvel::CustomUtils {

std::vector<MilestonePercentInfo>
MilestonePercentStatic::GeneratePercentInfos(const std::vector<StartEndPair>& outputPercent,
                                             const std::vector<float>& middleDataValues)
{
    if (outputPercent.size() != middleDataValues.size() + 1) {
        Log::Error(fmt::format("<b>[MilestonePercent]</b> Wrong input: outputPercent.Count={}, middle.Count={}, "
                               "middle.Count must = {}",
                               outputPercent.size(), middleDataValues.size(), ListUtils::LastIndex(outputPercent)));
        return {};
    }
    std::vector<MilestonePercentInfo> infos{{{0, ListUtils::First(middleDataValues)}, outputPercent.front()}};
    for (int segment = 1; segment < ListUtils::Count(outputPercent); ++segment) {
        // Each segment starts where the last one ended, and the final one has no middle value left
        // and ends at 1. A middle value of 0.3 with bar pieces 0 to 0.5 and 0.5 to 1 maps 0.65 to
        // 0.75.
        const StartEndPair data{infos.back().DataValue.End, ListUtils::TryGet(middleDataValues, segment, 1)};
        infos.push_back({data, ListUtils::Get(outputPercent, segment)});
    }
    return infos;
}

float MilestonePercentStatic::Evaluate(const std::vector<MilestonePercentInfo>& infos, float percent)
{
    for (const auto& [data, bar] : infos) {
        // A value right on a milestone belongs to the segment that starts there. Two equal
        // milestones make a segment that matches nothing, which also keeps SpecialLerp from
        // dividing by zero.
        if (data.Start <= percent && percent < data.End)
            return CalculatingUtils::SpecialLerp(bar.Start, bar.End, percent, data.Start, data.End);
    }
    if (infos.empty())
        return percent;
    if (percent < infos.front().DataValue.Start)
        return infos.front().OutputPercent.Start;
    // What fits no case, such as NaN or a gap in a table built by hand, comes back unchanged.
    return percent >= infos.back().DataValue.End ? infos.back().OutputPercent.End : percent;
}

float MilestonePercentStatic::EvaluateFromMilestones(const std::vector<StartEndPair>& outputPercent,
                                                     const std::vector<float>& middleDataValues, float percent)
{
    return Evaluate(GeneratePercentInfos(outputPercent, middleDataValues), percent);
}

void MilestonePercentEvaluator::SetOutputPercent(std::vector<StartEndPair> outputPercent)
{
    OutputPercent = std::move(outputPercent);
}

void MilestonePercentEvaluator::SetMiddleValues(const std::vector<float>& middleValues)
{
    DataValueToOutputPercent = MilestonePercentStatic::GeneratePercentInfos(OutputPercent, middleValues);
}

float MilestonePercentEvaluator::Evaluate(float input)
{
    return Output = MilestonePercentStatic::Evaluate(DataValueToOutputPercent, input);
}

float MilestonePercentEvaluator::Evaluate(float input, const std::vector<float>& middleValues)
{
    SetMiddleValues(middleValues);
    return Evaluate(input);
}

} // namespace quorvel::CustomUtils
