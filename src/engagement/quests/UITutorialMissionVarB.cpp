/*
 * Shows a tutorial layer with a text box and a pointing hand, and lifts one scene object at a time
 * above it. PointAt lets go of the former target, raises the new one, poses the hand and then
 * moves the box out of the way. `target` remembers what is lifted until Release puts it back,
 * which CloseView does before the view closes.
 */
#include "engagement/quests/UITutorialMissionVarB.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "theme/Order.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/ButtonPointer.h"
#include "ui/tutorial/TutorialWidgets.h"

namespace quorvel {

void UITutorialMissionVarB::Build()
{
    using namespace kit;
    Compose(Screen{}, Veil{},
            Stack(Raised{.shape = theme::RoundedBox(4 * Step), .finish = Plain},
                  Column(Text{.into = &TxtContentTitle, .style = theme::OnPaper(theme::TextSize::Title)},
                         Text{.into = &TxtContentDes, .style = theme::OnPaper(56)}) |
                      Spacing(Step) | Fill(Insets::Symmetric(2 * Step, 2 * Step))) |
                Size({900, 380}) | At(Anchor::Center, {0, -300}) | Named("BoxContentTutorial") |
                Into(&BoxContentTutorial),
            // Named as every first-time pointer is, so that what looks for one finds it.
            Stack(PointingArrow(0)) | Named("PointerArrow") | Into(&HandMission) | Hidden());
}

void UITutorialMissionVarB::CloseView(bool isDestroy)
{
    Release();
    UIViewBase::CloseView(isDestroy);
}

void UITutorialMissionVarB::SetContentTitle(const std::string& content)
{
    TxtContentTitle->SetText(content);
}

void UITutorialMissionVarB::SetContentDes(const std::string& content)
{
    TxtContentDes->SetText(content);
}

void UITutorialMissionVarB::SetupBoxContentTutorial(bool isActive)
{
    // PointAt places the box around the target only while the box is active, so switch it on
    // before pointing.
    BoxContentTutorial->SetActive(isActive);
}

void UITutorialMissionVarB::PointAt(SceneObject& lifted, Vec2 offset, float degrees, Ref<SceneObject> pointed)
{
    // Without this the former target would stay lifted, since `target` is about to be overwritten.
    Release();
    target = lifted;
    UIWrapper::SetupLayerTutorial(lifted, Object());
    // The hand goes above the lifted target.
    UIWrapper::SetupLayerTutorial(*HandMission, lifted);
    // A tween still running on the hand would fight the pose set below.
    Tweens::Kill(*HandMission);
    HandMission->SetLocalScale(1);
    HandMission->SetLocalRotation(degrees);
    // The lifted object and the one pointed at may differ, so a whole row can be raised while the
    // hand aims at one part of it.
    HandMission->SetPosition((pointed ? *pointed : lifted).Position() + offset);
    HandMission->SetActive(true);
    // Comes after the hand is placed, because the box must clear the hand as well as the target.
    KeepBoxClear();
}

void UITutorialMissionVarB::KeepBoxClear()
{
    // The box stands where it was built unless that covers what the hand points at; it then goes below both.
    constexpr float HandReach = 0.6f;
    constexpr float Gap = 0.2f;
    // Recorded before the first shift, so that each call measures from the built place and shifts
    // do not add up.
    if (!boxHome)
        boxHome = BoxContentTutorial->LocalPosition();
    BoxContentTutorial->SetLocalPosition(*boxHome);
    if (!target || !BoxContentTutorial->IsActiveSelf())
        return;
    const Rect aim = target->WorldRect();
    const Vec2 hand = HandMission->Position();
    const Rect lit{{std::min(aim.min.x, hand.x - HandReach), std::min(aim.min.y, hand.y - HandReach)},
                   {std::max(aim.max.x, hand.x + HandReach), std::max(aim.max.y, hand.y + HandReach)}};
    const Rect box = BoxContentTutorial->WorldRect();
    if (box.Intersection(lit).IsEmpty())
        return;
    // Moves the box straight down until its top is Gap below the lit area. With that area's bottom
    // at -1 and the box's top at 0.5, the shift is -1 - 0.2 - 0.5 = -1.7, which puts the top at
    // -1.2.
    BoxContentTutorial->SetPosition(BoxContentTutorial->Position() + Vec2{0, lit.min.y - Gap - box.max.y});
}

void UITutorialMissionVarB::Release()
{
    HandMission->SetActive(false);
    UIWrapper::RemoveLayerDecorTutorial(*HandMission);
    if (target)
        UIWrapper::RemoveLayerDecorTutorial(*target);
    // Cleared so that a second Release does not touch the layers of an object that is no longer
    // lifted here.
    target = nullptr;
}

Ref<UITutorialMissionVarB> UIWrapper::GetUITutorialMissionVarB()
{
    return GetUI<UITutorialMissionVarB>(UIType::TutorialMissionVarB, true);
}

} // namespace quorvel
