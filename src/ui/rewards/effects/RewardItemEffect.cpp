/*
 * Fills in a FloatingReward for a reward type and hands it to Float; `speed` becomes the rise, a
 * distance and not a rate.
 */
#include "ui/rewards/effects/RewardItemEffect.h"

#include "ui/rewards/IconPositionDataManager.h"
#include "ui/rewards/effects/FloatingReward.h"

#include <fmt/format.h>

namespace quorvel {

void RewardItemEffect::ItemEffectFloat(Vec2 start, RewardType rewardType, int itemNumber, Action callBack, float speed)
{
    Float(Object(),
          {IconPositionDataManager::GetRewardSprite(rewardType), fmt::format("+{}", itemNumber), start, speed},
          std::move(callBack));
}

} // namespace quorvel
