/*
 * Runs the life of a tappable present. Reset makes it pulse and accept taps, Open carries it to
 * the middle and opens the gift, and Close fades it away. The movements are tweens tied to the
 * box's object, so that one Kill on it clears them before the next state begins.
 */
#include "ui/rewards/RewardBox.h"

#include "engine/canvas/Canvas.h"
#include "ui/kit/Kit.h"

namespace quorvel {

RewardBox& RewardBox::Build(SceneObject& object, Ref<SceneObject> middle)
{
    auto& box = object.Add<RewardBox>();
    box.Middle_Transfrom = std::move(middle);
    box.OpenButton = object.Add<Button>();
    object.Add<Image>().BlocksPointer = true;
    object.Add<CanvasGroup>();
    kit::Surface{.into = &box.Idle_effect, .shape = theme::Art::Glow(), .margin = Insets::All(-72)}.Build(object);
    box.present = GiftBox::Build(object.AddChild("Present").SetSizeDelta(object.SizeDelta()));
    return box;
}

void RewardBox::Reset()
{
    Tweens::Kill(Object());
    Object().SetLocalPosition({}).SetLocalScale(1).Get<CanvasGroup>()->Alpha = 1;
    Tweens::Scale(Object(), 1.1f, 1).SetLoops(Tween::Forever, LoopType::Yoyo);
    Idle_effect->SetActive(true);
    present->Show();
    OpenButton->SetInteractable(true);
}

Routine RewardBox::Open()
{
    // This must come first: it kills every tween of the object, and would take the move and the
    // swell below with it.
    StopIdling();
    Tweens::Move(Object(), Middle_Transfrom->Position(), 0.3f);
    Tweens::Scale(Object(), 1.5f, 0.6f).SetEase(Ease::OutBack);
    co_await WaitSeconds{0.2f};
    present->OpenBox();
    Idle_effect->SetActive(false);
    co_await WaitSeconds{0.6f};
}

void RewardBox::Close()
{
    StopIdling();
    // The fade works on the canvas group, so it is given the object's id; otherwise the Kill in
    // Reset would miss it and a box reused within half a second would go on fading.
    Tweens::Fade(*Object().Get<CanvasGroup>(), 0, 0.5f).SetId(Object());
    Idle_effect->SetActive(false);
}

void RewardBox::StopIdling()
{
    Tweens::Kill(Object());
    OpenButton->SetInteractable(false);
}

} // namespace quorvel
