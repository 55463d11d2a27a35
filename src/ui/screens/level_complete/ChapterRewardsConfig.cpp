/*
 * Converts between the JSON list of chapter gifts and a map keyed by chapter.
 */
#include "ui/screens/level_complete/ChapterRewardsConfig.h"

namespace quorvel {

Status ChapterRewardsConfig::FromJson(std::string_view json)
{
    const auto parsed = quorvel::FromJson<ChapterRewardsConfig_Seri>(json);
    if (!parsed)
        return Error{parsed.Message()};
    for (const ChapterRewardConfig& entry : parsed->ChapterRewards)
        ChapterRewardsDictionary[entry.ChapterId] = entry;
    return {};
}

std::string ChapterRewardsConfig::ToJson() const
{
    ChapterRewardsConfig_Seri text;
    // The map is walked in rising order of chapter, so entries read as 5, 2 are written as 2, 5.
    for (const auto& [chapter, entry] : ChapterRewardsDictionary)
        text.ChapterRewards.push_back({chapter, entry.Rewards});
    return quorvel::ToJson(text);
}

} // namespace quorvel
