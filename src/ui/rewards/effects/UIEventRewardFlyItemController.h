#pragma once

#include "utils/graphics/ImageUtils.h"
#include "utils/singletons/Singleton.h"

#include <string>
#include <vector>

namespace quorvel {

/// Shows what a level earned for an event: its icons pop up beside its button and arc into it, and "+N" rises.
class UIEventRewardFlyItemController : public Singleton<UIEventRewardFlyItemController> {
public:
    /// At most five icons fly, whatever the amount. They are drawn under `rewardItemTransform`, which is on a canvas,
    /// and fly to the world position `targetPosition` from the side of the screen's middle. An empty text stands for
    /// the amount.
    void AnimateFlyMiniItems(const std::vector<CustomUtils::TextureSpritePositionData>& normalizedTextureList,
                             int amount, Vec2 targetPosition, SceneObject& rewardItemTransform,
                             const std::string& customFlyTextContent = {}, const Action& callbackWhenEachItemEnd = {},
                             const Action& callbackWhenAnimEnd = {});
};

} // namespace quorvel
