#pragma once

#include "ui/rewards/Reward.h"
#include "ui/screens/level_complete/ChapterRewardsConfig.h"
#include "utils/graphics/ImageUtils.h"
#include "utils/singletons/Singleton.h"

namespace quorvel {

namespace ChapterRewardSetting {
// Keys of the backend's title data
inline constexpr const char* chapter_reward = "chapter_reward";
inline constexpr const char* chapter_reward_test = "chapter_reward_test";
/// In the data folder.
inline constexpr const char* ConfigCache = "ChapterRewards/config_cache.json";
} // namespace ChapterRewardSetting

/// Keeps the backend's table of chapter gifts, and the pictures of what they hold.
class ChapterRewardManager : public CustomUtils::SingletonMono<ChapterRewardManager> {
public:
    static std::string BackendConfigKey() { return ChapterRewardSetting::chapter_reward; }

    /// From the login's title data, or else from the last that came.
    void LoadConfigCloud();
    /// All zero for a chapter that is not in the table.
    ChapterReward GetChapterReward(int chapterId) const;

    /// With no sprite for a kind that no chapter pays.
    static CustomUtils::SpritePositionData GetSpritePositionData(RewardType rewardType);

private:
    ChapterRewardsConfig config;
};

} // namespace quorvel
