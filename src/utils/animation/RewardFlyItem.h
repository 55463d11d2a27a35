#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/text/TextLabel.h"
#include "utils/graphics/ImageUtils.h"
#include "utils/pairs/TwoItemsPair.h"

#include <string>

namespace quorvel::CustomUtils {

/// A reward's icon, and a text such as its amount.
using RewardEntry = TwoItemsPair<TexturePositionData, std::string>;

/// An icon and a text that spring up, wait, and rise as they fade.
class RewardFlyItem : public Component {
public:
    RewardFlyItem(Ref<Image> icon, Ref<TextLabel> text, Ref<CanvasGroup> canvasGroup);

    /// `position` is in the world.
    void Init(const RewardEntry& iconTextData, Vec2 position, std::function<void(RewardFlyItem&)> endAction,
              float delay = 0.6f);

private:
    Ref<Image> icon;
    Ref<TextLabel> text;
    Ref<CanvasGroup> canvasGroup;
};

} // namespace quorvel::CustomUtils
