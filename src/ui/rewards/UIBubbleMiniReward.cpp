/*
 * Shows a row of small rewards in a box with a tail, and zooms it in and out. InitItems fills the
 * row, ShiftBox slides the box along its tail, and SetBubble shows or hides the whole. Showing
 * starts a countdown that OnUpdate runs down and that ends by hiding the bubble.
 */
#include "ui/rewards/UIBubbleMiniReward.h"

#include "engine/core/Time.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/UIMiniReward.h"
#include "utils/animation/AnimTemplates.h"

#include <algorithm>

namespace quorvel {

UIBubbleMiniReward& UIBubbleMiniReward::Build(SceneObject& object)
{
    using namespace kit;
    auto& bubble = object.SetActive(false).SetPivot(Anchor::Bottom).Add<UIBubbleMiniReward>();
    // The tail stands under the box, reaching a step into it, wherever along the box it points from.
    object.Add<LinearLayout>(LayoutOptions{.padding = {.bottom = TailSize.y - Step}});
    const auto rewards = Row() | Spacing(Step) | Into(&bubble._miniIconsParent);
    (Row(Raised{.shape = theme::RoundedBox(BoxCorner), .finish = Plain}, rewards) | Padding(Insets::All(2 * Step)) |
     Named("BubbleBox") | Into(&bubble._box))
        .Build(object);
    (Picture{.sprite = theme::Art::SpeechTail(), .size = TailSize, .tint = theme::Paper} |
     At(Anchor::Bottom, {0, TailSize.y / 2}) | Named("BubbleTail") | Into(&bubble._tail))
        .Build(object);
    return bubble;
}

float UIBubbleMiniReward::BoxWidth() const
{
    return _box->Get<LinearLayout>()->PreferredWidth();
}

void UIBubbleMiniReward::ShiftBox(float x)
{
    const float width = Object().Get<LinearLayout>()->PreferredWidth();
    // The tail keeps clear of the box's rounded corners.
    const float most = std::max(0.f, width / 2 - BoxCorner - TailSize.x / 2);
    // A box 400 wide may shift 200 - 36 - 30 = 134 at most, so 200 becomes 134. The pivot is then
    // 0.5 - 134 / 400 = 0.165 and the tail moves 134 to the left within the box, back onto the
    // pivot. A box of 132 or less does not shift.
    x = std::clamp(x, -most, most);
    Object().SetPivot({width > 0 ? 0.5f - x / width : 0.5f, 0});
    _tail->SetAnchoredPosition({-x, TailSize.y / 2});
}

void UIBubbleMiniReward::InitItems(const std::vector<CustomUtils::RewardEntry>& multiItems)
{
    for (const auto& old : _miniIconsParent->Children())
        old->DestroyNow();
    // ItemScale is read only here, so it has to be set before the items are made.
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
        // Showing the bubble again while it is up starts the three seconds afresh.
        _activeCount = 3;
    } else if (Object().IsActiveSelf()) {
        // A zoom-in cut short leaves the bubble at a partial scale, so it is put back to full size
        // before it zooms out.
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
        // Cleared before hiding, or each later frame of the zoom-out would start it over.
        _activeCount.reset();
        SetBubble(false);
    }
}

} // namespace quorvel
