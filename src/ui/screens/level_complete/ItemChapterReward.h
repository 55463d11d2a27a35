#pragma once

#include "engine/scene/SceneObject.h"
#include "ui/rewards/Reward.h"

namespace quorvel {

class Image;
class TextLabel;

/// One item of a chapter's gift: a picture and its count.
class ItemChapterReward : public Component {
public:
    static void BuildOnto(SceneObject& object);

    void SetBoosterReward(int number, RewardType boosterType);

private:
    Ref<TextLabel> TxtNumber;
    Ref<Image> ImgBoosterReward;
};

} // namespace quorvel
