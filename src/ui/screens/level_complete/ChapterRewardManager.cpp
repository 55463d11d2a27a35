#include "ui/screens/level_complete/ChapterRewardManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Saves.h"
#include "game/ports/CloudSavePort.h"
#include "theme/Sprites.h"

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

    if (text.empty())
        return;
    if (const Status read = config.FromJson(text); !read)
        Log::Warning("The chapter rewards could not be read: " + read.Message());
}

ChapterReward ChapterRewardManager::GetChapterReward(int chapterId) const
{
    const auto found = config.ChapterRewardsDictionary.find(chapterId);
    return found == config.ChapterRewardsDictionary.end() ? ChapterReward{} : found->second.Rewards;
}

CustomUtils::SpritePositionData ChapterRewardManager::GetSpritePositionData(RewardType rewardType)
{
    switch (rewardType) {
    case RewardType::BEES: return {theme::Emoji::Bee(), {0, 10}, 0.9164749f};
    case RewardType::FIRECRACK: return {theme::Emoji::Firecracker(), {0, -13.6f}, 0.8147805f};
    case RewardType::BULLEYES: return {theme::Emoji::Bullseye(), {0, -3}, 0.86742f};
    case RewardType::COIN: return {theme::Emoji::Coin(), {0, 0}, 0.7643392f};
    case RewardType::HINT: return {theme::Emoji::Hint(), {0, -2}, 0.7837053f};
    default: return {{}, {0, 0}, 1};
    }
}

} // namespace quorvel
