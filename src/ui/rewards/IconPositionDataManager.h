#pragma once

#include "ui/rewards/Reward.h"
#include "utils/animation/RewardFlyItem.h"

#include <string>

namespace quorvel::IconPositionDataManager {

// The one icon of each kind of reward. Kinds are named as in Reward: "Hints", "Coins" and so on.

bool CanGetIconData(std::string_view name);

/// With the offset and scale at which it sits well in a slot. An unknown name has no picture.
CustomUtils::TexturePositionData getTexture(std::string_view name);
/// "+3", or "10mins" of free bees; empty for an unknown name.
std::string getTextOnIcon(std::string_view name, int amount);
CustomUtils::RewardEntry GetIconTextData(std::string_view rewardName, int amount);

/// Empty for the removal of ads.
Sprite GetRewardSprite(RewardType type);

} // namespace quorvel::IconPositionDataManager
