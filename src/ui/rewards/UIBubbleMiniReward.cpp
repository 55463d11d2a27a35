#include "ui/rewards/UIBubbleMiniReward.h"

#include "engine/core/Time.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/UIMiniReward.h"
#include "utils/animation/AnimTemplates.h"

namespace quorvel {

UIBubbleMiniReward& UIBubbleMiniReward::Build(SceneObject& object)
{
    using namespace kit;
    auto& bubble = object.SetActive(false).SetPivot(Anchor::Bottom).Add<UIBubbleMiniReward>();
    object.Add<LinearLayout>(LayoutOptions{.spacing = -Step});
    const auto rewards = Row() | Spacing(Step) | Into(&bubble._miniIconsParent);
    (Row(Raised{.shape = theme::RoundedBox(3 * Step), .finish = Plain}, rewards) | Padding(Insets::All(2 * Step)))
        .Build(object);
    Picture{.sprite = theme::Art::SpeechTail(), .size = {60, 40}, .tint = theme::Paper}.Build(object);
    return bubble;
}

void UIBubbleMiniReward::InitItems(const std::vector<CustomUtils::RewardEntry>& multiItems)
{
    for (const auto& old : _miniIconsParent->Children())
        old->DestroyNow();
    for (const auto& entry : multiItems)
        _miniIconsParent->Instantiate("Reward", UIMiniReward::Build)
            .Init(entry)
            .Object()
            .SetLocalScale(ItemScale.value_or(1));
}

void UIBubbleMiniReward::SetBubble(bool active)
{
    if (active) {
        CustomUtils::AnimTemplates::Enable_ZoomIn(Object().SetActive(true), 1);
        _activeCount = 3;
    } else if (Object().IsActiveSelf()) {
        Tweens::Kill(Object());
        CustomUtils::AnimTemplates::Disable_ZoomOut(Object().SetLocalScale(1), Object());
    }
}

void UIBubbleMiniReward::OnUpdate()
{
    if (!_activeCount)
        return;
    *_activeCount -= Time::Delta();
    if (*_activeCount < 0) {
        _activeCount.reset();
        SetBubble(false);
    }
}

} // namespace quorvel
