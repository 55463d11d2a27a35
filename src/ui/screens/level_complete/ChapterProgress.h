#pragma once

#include "engine/motion/Animator.h"
#include "ui/kit/Controls.h"
#include "ui/rewards/Reward.h"
#include "utils/pools/PoolObject.h"

#include <array>
#include <vector>

namespace quorvel {

class GiftBox;
class ItemChapterReward;

/// The chapter's bar with the gift box at its end, and the items that fly up out of the box. It pays nothing.
class ChapterProgress : public Component {
public:
    void Build();

    /// The box is shut and in its place, and the bar stands at `filled` of `levels`.
    void Reset(int filled, int levels);
    void SetPlace(int chapter, int level, int levels);
    /// In half a second.
    void FillTo(int level, int levels);

    /// The bar makes way, and the box slides to the middle and opens.
    Routine TimeLineBoxGifAnim();
    void SetupBoosterReward(const std::vector<Reward>& gift);

    Ref<TextLabel> TxtLevelPerChapter;
    Ref<SceneObject> ParticleGifBox;

private:
    void SetupChapterBoosterRewardAnim(ItemChapterReward& item, int number, RewardType type);

    Ref<kit::ProgressView> ProgressLevelInChapter;
    Ref<Animator> GiftBoxAnimator;
    Ref<GiftBox> giftBox;
    std::array<Ref<SceneObject>, 2> itemRewardChapterParents;
    PoolObject itemChapterRewardsPool;
};

} // namespace quorvel
