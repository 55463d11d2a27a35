#pragma once

#include "ui/rewards/Reward.h"
#include "utils/singletons/Singleton.h"

namespace quorvel {

class RewardItemEffect : public Singleton<RewardItemEffect> {
public:
    /// The reward's icon pops up at a world position and at once rises by `speed` as it fades.
    void ItemEffectFloat(Vec2 start, RewardType rewardType, int itemNumber, Action callBack, float speed);
};

} // namespace quorvel
