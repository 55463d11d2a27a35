/*
 * Sets up a pooled item afresh and plays one sequence: 0.3 seconds of springing up, the delay,
 * then 0.4 seconds of rising and fading. With the default delay that is 1.3 seconds, after which
 * the end action gets the item.
 */
#include "utils/animation/RewardFlyItem.h"

#include "utils/animation/TweenUtils.h"
#include "utils/layout/RectUtils.h"

namespace quorvel::CustomUtils {

RewardFlyItem::RewardFlyItem(Ref<Image> icon, Ref<TextLabel> text, Ref<CanvasGroup> canvasGroup)
    : icon(std::move(icon)), text(std::move(text)), canvasGroup(std::move(canvasGroup))
{}

void RewardFlyItem::Init(const RewardEntry& iconTextData, Vec2 position, std::function<void(RewardFlyItem&)> endAction,
                         float delay)
{
    // An item may be used again, so tweens of an earlier flight must not touch it.
    Tweens::Kill(*this);
    Object().SetPosition(position).SetLocalScale(0);
    ImageUtils::SetTextureAndNativeSize(icon, iconTextData.t1);
    text->SetText(iconTextData.t2);
    // The previous flight left this at 0.
    canvasGroup->Alpha = 1;

    // The start height is read after SetPosition, so the rise of 200 begins at the new place.
    const auto rise = [this, startY = Object().AnchoredPosition().y](float progress) {
        canvasGroup->Alpha = 1 - progress;
        RectUtils::SetAnchoredPositionY(*this, startY + 200 * progress);
    };
    const auto finish = [this, endAction = std::move(endAction)] {
        if (endAction)
            endAction(*this);
    };
    const Tween flight = TweenUtils::DOFloat(*this, rise, 0, 1, 0.4f, Ease::InQuad).SetDelay(delay);
    Tweens::NewSequence(*this)
        .Append(Tweens::Scale(Object(), 1, 0.3f).SetEase(Ease::OutBack))
        .Append(TweenUtils::OnCompleteSafe(flight, finish));
}

} // namespace quorvel::CustomUtils
