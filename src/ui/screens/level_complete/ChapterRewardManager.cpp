/*
 * Loads the table of chapter gifts as JSON and looks gifts up by chapter. LoadConfigCloud takes
 * the cloud's text, or the cached copy when the cloud gives none; until it has read one,
 * GetChapterReward returns zeros.
 */
#include "ui/screens/level_complete/ChapterRewardManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Saves.h"
#include "game/ports/CloudSavePort.h"
#include "ui/rewards/IconPositionDataManager.h"

namespace quorvel {

void ChapterRewardManager::LoadConfigCloud()
{
    using ChapterRewardSetting::ConfigCache;
    std::string text = Port<CloudSavePort>().GetResultTitleDataFromCloud(BackendConfigKey());
    if (text.empty()) {
        Saves::Read(ConfigCache, [&](std::string_view cached) {
            text = cached;
            return true;
        });
    } else if (const Status cached = Saves::Write(ConfigCache, text); !cached) {
        Log::Warning("The chapter rewards were not cached: " + cached.Message());
    }

    // With neither source the table stays as it was, so entries from an earlier load remain.
    if (text.empty())
        return;
    if (const Status read = config.FromJson(text); !read)
        Log::Warning("The chapter rewards could not be read: " + read.Message());
}

ChapterReward ChapterRewardManager::GetChapterReward(int chapterId) const
{
    // Looks up with find, since operator[] would add an empty entry and cannot be used in a const
    // method.
    const auto found = config.ChapterRewardsDictionary.find(chapterId);
    return found == config.ChapterRewardsDictionary.end() ? ChapterReward{} : found->second.Rewards;
}

CustomUtils::SpritePositionData ChapterRewardManager::GetSpritePositionData(RewardType rewardType)
{
    if (rewardType == RewardType::REMOVEADS || rewardType == RewardType::BEE_TIME)
        return {};
    return IconPositionDataManager::getTexture(Reward{rewardType}.RewardTypeToName());
}

} // namespace quorvel
