/*
 * Runs the dimmed overlay that walks the player through decoration: a text box, an arrow at the
 * target and a skip button. The UIWrapper calls open the overlay and pass it a target;
 * SetupTutorial then takes the current step from DecorationManager, finds its row in Steps and has
 * SetContentBox lay it out, at once or after a fade. The manager must therefore hold the new step
 * before a target is passed. Taps on the buttons go back to the manager or to the caller's skip
 * action, and FinishTutorial closes the overlay and stores that the tutorial is done.
 */
#include "progression/decoration/UIDecorationTutorial.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/RemoteConfig.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "game/ports/TutorialPort.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "theme/Sprites.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/ButtonPointer.h"

#include <algorithm>
#include <array>

namespace quorvel {
namespace {

constexpr Color blackColor = Color::FromRgb(0).WithAlpha(0.6f);
// About 1/255 in alpha: the veil starts a fading step all but clear and darkens from here to
// blackColor.
constexpr Color inviColor = Color::FromRgb(0).WithAlpha(0.0039f);

/// How each step lays out: the box, its text, the arrow from the target (in world units) and its turn.
struct StepLayout {
    DecorTutorialStep step;
    float boxY;
    Vec2 boxSize;
    /// None: the step has no box.
    const char* text;
    float textY;
    // Added to the target's position to place the arrow. The sign of y also tells SetContentBox
    // which way the arrow reaches; a non-zero x turns off its overlap check.
    Vec2 arrowOffset;
    float arrowRotation;
    bool gotIt;
    // Null: the step is not reported.
    const char* tracking;
};

// Rows are found by their step, not by index. The size is written out, so a row taken away without
// lowering it would leave a zero-filled one at the end.
constexpr std::array<StepLayout, 7> Steps{{
    {DecorTutorialStep::Step2,
     -455,
     {830, 270},
     DecorationSetting::TutContentStep2,
     0,
     {0, 2.5f},
     270,
     false,
     DecorationSetting::TutTrackingStep2},
    {DecorTutorialStep::Step3,
     -526,
     {830, 270},
     DecorationSetting::TutContentStep3,
     0,
     {0, -3.5f},
     90,
     false,
     DecorationSetting::TutTrackingStep3},
    {DecorTutorialStep::Step4,
     -483,
     {900, 270},
     DecorationSetting::TutContentStep4,
     0,
     {0, -2.5f},
     90,
     false,
     DecorationSetting::TutTrackingStep4},
    {DecorTutorialStep::Step5,
     -483,
     {830, 270},
     nullptr,
     0,
     {0, -3.5f},
     90,
     false,
     DecorationSetting::TutTrackingStep5},
    {DecorTutorialStep::Step6,
     -402,
     {830, 370},
     DecorationSetting::TutContentStep6,
     55,
     {0, -2.5f},
     90,
     true,
     DecorationSetting::TutTrackingStep6},
    {DecorTutorialStep::Step7,
     -402,
     {900, 300},
     DecorationSetting::TutContentStep7,
     0,
     {0, -2.5f},
     90,
     false,
     DecorationSetting::TutTrackingStep7},
    {DecorTutorialStep::Step8, 0, {900, 450}, DecorationSetting::TutContentStep8, 89, {-3000, 3000}, 90, true, nullptr},
}};

// Null for a step without a row, such as None. SetupTutorial stops on that; SetContentBox relies
// on the check and dereferences the result.
const StepLayout* LayoutOf(DecorTutorialStep step)
{
    for (const StepLayout& layout : Steps)
        if (layout.step == step)
            return &layout;
    return nullptr;
}

Ref<DecorationManager> Decoration()
{
    return DecorationManager::Instance();
}

DecorTutorialStep CurrentStep()
{
    const Ref<DecorationManager> decoration = Decoration();
    return decoration ? decoration->TutStep() : DecorTutorialStep::None;
}

int HighestLevel()
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    return profile ? profile->HighestLevel() : 0;
}

} // namespace

void UIDecorationTutorial::Build()
{
    using namespace kit;
    Compose(
        Screen{}, kit::Veil{.into = &ImgBg, .color = blackColor},
        // The last step's burst stands behind its box.
        Picture{.sprite = theme::Art::Glow(), .size = {1400, 1400}} | Into(&ObjEffect) | At(Anchor::Center) | Hidden(),
        TutorialBox::Piece({830, 270}, &TransformBoxBG) | At(Anchor::Center),
        // The driver and the lessons find a first-time pointer by this name.
        Stack(PointingArrow(0)) | Named("PointerArrow") | Into(&TransformArrowParent) | At(Anchor::Center) | Hidden(),
        kit::Button{.into = &SkipBtn,
                    .name = "SkipTutorial",
                    .text = "Skip",
                    .style = Quiet,
                    .size = Small,
                    .onClick = [this] { HandleSkipClick(); }} |
            At(Anchor::TopRight, {-200, -300}) | Hidden());
    // A canvas of its own, 50 above the tutorial layer, which SetupLayerDecorTutorial passes on as
    // the base for the lifted object.
    SceneObject& base = Object().AddChild("LiftBase");
    auto& canvas = base.Add<Canvas>(GameSettingsTutorial::LAYER_TUTORIAL + 50);
    canvas.HitTest = false;
    LiftBase = base;
}

void UIDecorationTutorial::OnEnabled()
{
    Sound().PlaySfxPopupOpen();
    SkipBtn->Object().SetActive(RemoteValue("tutorial_skip").BooleanValue);
    // A skip turns the button off for a second; a fresh opening must not inherit that.
    SkipBtn->SetInteractable(true);
}

void UIDecorationTutorial::SetupTutorial(const SceneObject& lifted, Action skip)
{
    SetupTutorial(lifted.Position(), std::move(skip));
    // Set after the call, because the overload clears target. A step shown at once uses the
    // position just passed; a fading one finds target when its callback runs, so the arrow goes to
    // where the object stands by then.
    target = Ref<SceneObject>(const_cast<SceneObject&>(lifted));
}

void UIDecorationTutorial::SetupTutorial(Vec2 position, Action skip)
{
    skipAction = std::move(skip);
    target = {};
    const DecorTutorialStep step = CurrentStep();
    const StepLayout* layout = LayoutOf(step);
    if (!layout)
        return;
    // Drops a fade still waiting from an earlier call, which would otherwise lay out its box over
    // this one.
    Tweens::Kill(*ImgBg);
    const bool fades = step != DecorTutorialStep::Step2 && step != DecorTutorialStep::Step8;
    if (fades) {
        ImgBg->Tint = inviColor;
        TransformBoxBG->Object().SetActive(false);
        TransformArrowParent->SetActive(false);
        const Ref<UIDecorationTutorial> self(*this);
        // The box and arrow come after 0.4 seconds: 0.2 of waiting, then 0.2 of darkening.
        Tweens::NewSequence(*ImgBg)
            .AppendInterval(0.2f)
            .Append(Tweens::Tint(*ImgBg, blackColor, 0.2f))
            .AppendCallback([self, step, position] {
                // The overlay may be gone or the step may have moved on during the fade; the old
                // step's box must then stay hidden.
                if (self && CurrentStep() == step)
                    self->SetContentBox(step, position);
            });
    } else {
        ImgBg->Tint = blackColor;
        SetContentBox(step, position);
    }
    if (layout->tracking)
        TrackingTutorial(layout->tracking);
}

void UIDecorationTutorial::SetContentBox(DecorTutorialStep step, Vec2 position)
{
    const StepLayout& layout = *LayoutOf(step);
    SceneObject& box = TransformBoxBG->Object();
    // Step5 is such a step: only its arrow shows.
    if (!layout.text) {
        box.SetActive(false);
    } else {
        box.SetAnchoredPosition({0, layout.boxY}).SetSizeDelta(layout.boxSize);
        TransformBoxBG->SetActiveAndText(layout.text, layout.gotIt ? Action([this] { HandleGotItClick(); }) : Action{});
    }
    ObjEffect->SetActive(step == DecorTutorialStep::Step8);
    // A step that the player ends with the got-it button points at nothing that a tap would end it by.
    TransformArrowParent->SetActive(step != DecorTutorialStep::Step8);
    TransformArrowParent->SetName(layout.gotIt ? "Arrow" : "PointerArrow");
    const Vec2 tip = (target ? target->Position() : position) + layout.arrowOffset;
    TransformArrowParent->SetPosition(tip);
    TransformArrowParent->SetLocalRotation(layout.arrowRotation);

    // An arrow that points up or down at its target from where the box stands would cover the box's text: the box
    // then stands past the arrow's far end, a step clear of it.
    if (!layout.text || layout.arrowOffset.x != 0 || layout.arrowOffset.y == 0)
        return;
    // Turns the box's own units into world units, in which the arrow and the positions are
    // measured.
    const float unit = Object().WorldScale().y;
    const float away = layout.arrowOffset.y > 0 ? 1.f : -1.f;
    const float end = tip.y + away * PointingArrowReach * unit;
    const float half = layout.boxSize.y / 2 * unit;
    const float centre = box.Position().y;
    // True when the box and the arrow share some height. With unit 0.01, a box 270 high has half
    // 1.35; at centre 1 it spans -0.35 to 2.35 and meets an arrow from 2 down to 0.5. Its centre
    // then goes to -0.85, less the clear step, which puts its top edge just below 0.5.
    if (centre + half > std::min(tip.y, end) && centre - half < std::max(tip.y, end))
        box.SetPosition({box.Position().x, end + away * (kit::Step * unit + half)});
}

void UIDecorationTutorial::HandleGotItClick()
{
    Sound().PlaySfxButton();
    const Ref<DecorationManager> decoration = Decoration();
    if (!decoration)
        return;
    // Only the manager's step moves here; the box changes when SetupTutorial is next called for
    // Step7.
    if (decoration->TutStep() == DecorTutorialStep::Step6)
        decoration->SetupTutorial(DecorTutorialStep::Step7);
    else if (decoration->TutStep() == DecorTutorialStep::Step8)
        UIWrapper::FinishTutorial();
}

void UIDecorationTutorial::HandleSkipClick()
{
    const DecorTutorialStep step = CurrentStep();
    // A skip that did not move the step on, as when a background could not be fetched, lets the next one end it all.
    if (stepSkip == step) {
        UIWrapper::FinishTutorial();
        return;
    }
    // Noted before the action runs, since the action may move the step on. If Step3 is skipped and
    // stays Step3, the next tap finds it here and finishes the tutorial.
    stepSkip = step;
    // Off for a second, so that a quick double tap does not count as the second skip that ends
    // everything.
    SkipBtn->SetInteractable(false);
    Sound().PlaySfxButton();
    Run(skipAction);
    // The action may have closed the overlay, in which case the button is turned on again without
    // the wait.
    if (!Object().IsActive()) {
        SkipBtn->SetInteractable(true);
        return;
    }
    const Ref<kit::PillButton> button = SkipBtn;
    Tweens::After(*SkipBtn, 1, [button] {
        if (button)
            button->SetInteractable(true);
    });
}

void UIDecorationTutorial::TrackingTutorial(std::string_view name)
{
    GameE().TutorialDynamicStep(HighestLevel(), std::string(name));
}

void UIWrapper::UIDecorSetupTutorial(Vec2 position, Action skipAction)
{
    // An overlay that is already open is reused from step to step.
    if (!IsUIOpening(UIType::UIDecorTutorial))
        OpenUI(UIType::UIDecorTutorial);
    if (const Ref<UIDecorationTutorial> overlay = GetUI<UIDecorationTutorial>(UIType::UIDecorTutorial))
        overlay->SetupTutorial(position, std::move(skipAction));
}

void UIWrapper::SetupLayerDecorTutorial(SceneObject& object, Action skipAction)
{
    if (!IsUIOpening(UIType::UIDecorTutorial))
        OpenUI(UIType::UIDecorTutorial);
    const Ref<UIDecorationTutorial> overlay = GetUI<UIDecorationTutorial>(UIType::UIDecorTutorial);
    if (!overlay)
        return;
    // The object is layered first, so the position that SetupTutorial reads is the one it has
    // afterwards.
    SetupLayerTutorial(object, *overlay->LiftBase);
    overlay->SetupTutorial(object, std::move(skipAction));
}

void UIWrapper::FinishTutorial()
{
    const Ref<DecorationManager> decoration = Decoration();
    if (!decoration)
        return;
    // With the step at None, a fade callback still waiting no longer matches its step and lays
    // nothing out.
    decoration->SetupTutorial(DecorTutorialStep::None);
    CloseUI(UIType::UIDecorTutorial);
    Preferences::SetInt(DecorationSetting::DecorTutFinishedKey, 1);
    const Ref<GameCore> core = GameCore::Instance();
    // Stores 0 when there is no GameCore.
    Preferences::SetInt(DecorationSetting::LevelFinishTutorialDecorKey, core ? core->GetHighestFinishedLevel() : 0);
    decoration->IsFinishedTutorialFlag = true;
    decoration->SetJustFinishTutorial();
    decoration->MarkChanged();
    GameE().DecorationInitDone();
}

} // namespace quorvel
