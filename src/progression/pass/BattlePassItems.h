#pragma once

#include "progression/pass/BattlePassRecords.h"
#include "ui/rewards/Reward.h"
#include "utils/animation/RewardFlyItem.h"

#include <string>
#include <string_view>
#include <vector>

// The items that the pass's rewards name: what each grants, and the icon and label it shows with.
namespace quorvel::BattlePassItems {

/// The icon placement of a name; the empty placement for an unknown one. Names are compared exactly.
CustomUtils::TexturePositionData getTexture(std::string_view name);
/// "+3", "30mins" of free bees, or nothing for the boxes and unknown names.
std::string getTextOnIcon(std::string_view name, int amount);
CustomUtils::RewardEntry GetIconTextData(std::string_view name, int amount);
/// Coins for any name the pass does not grant, the boxes included.
RewardType rewardNameToRewardType(std::string_view name);
bool isValidQuorvelItem(std::string_view name);
std::vector<Reward> ToRewardsArray(const CustomUtils::BattlePass::RewardMap& rewards);
/// Grants the items that the pass knows, with `trackingName` as the coins' source; others are skipped.
void proceedRewardsDictToUserProfile(const CustomUtils::BattlePass::RewardMap& rewards,
                                     const std::string& trackingName);

} // namespace quorvel::BattlePassItems
