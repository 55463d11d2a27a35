/*
 * Shows the button that opens the leaderboards and runs its first-time lesson. Init decides
 * whether the button is visible, at build, at start and when decoration is ready. The lesson event
 * starts a slide, a layer lift and a delayed pointer; the tap that answers it goes through
 * OpenLeaderboardUI, which ends and records the lesson, then goes on like an ordinary tap. The
 * isTutorial flag ties these together.
 */
#include "progression/leaderboards/UIButtonLeaderboard.h"

#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "theme/Sprites.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/ButtonPointer.h"

namespace quorvel {
namespace {

/// From its place beyond the screen's left edge: the widest screen's margin and the button itself.
constexpr float SlideDistance = 420;

} // namespace

FeatureButton& UIButtonLeaderboard::Build(SceneObject& object, ButtonHost)
{
    auto& button = object.Add<UIButtonLeaderboard>();
    object.Add<LinearLayout>(LayoutOptions{});
    (kit::IconButton{.into = &button.BtnLeaderboard,
                     .name = "Leaderboard",
                     .icon = theme::Emoji::Trophy(),
                     .onClick = [&button] { button.OpenLeaderboardUI(); }} |
     kit::Hidden())
        .Build(object);
    ButtonPointerPanel(&button.panelArrow, &button.objArrow).Build(object);
    button.Init();
    return button;
}

void UIButtonLeaderboard::OnCreated()
{
    GameE().DecorationInitDone.Add(*this, [this] { Init(); });
    GameE().OnLeaderboardTutorial.Add(*this, [this] { SetupTutorial(); });
}

void UIButtonLeaderboard::OnStart()
{
    // The resting place must be read before a lesson moves the button, as both the slide's target
    // and the reset in CloseTutorial come from it.
    basePosX = BtnLeaderboard->Object().AnchoredPosition().x;
    // Its popup shows long after the game has started, and decoration may have come on meanwhile, unheard.
    Init();
}

void UIButtonLeaderboard::Init()
{
    const Ref<DecorationManager> decoration = DecorationManager::Instance();
    const Ref<LeaderboardManager> boards = LeaderboardManager::Instance();
    // A running lesson overrides the other conditions, so an Init in the middle of it leaves the
    // button up.
    BtnLeaderboard->Object().SetActive(
        isTutorial || (decoration && decoration->IsEnableDecoration() && boards && boards->IsFinishedTutorial()));
}

void UIButtonLeaderboard::SetupTutorial()
{
    BtnLeaderboard->Object().SetActive(true);
    if (!Object().IsActive()) {
        // Nowhere to point: the flow ends here, and comes again with the next level won.
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Leaderboard);
        // Puts the visibility back to the ordinary rule, undoing the SetActive above.
        return Init();
    }
    isTutorial = true;
    // It slides in to its place, is lifted there above the panel, and the pointer comes when it is still.
    SceneObject& button = BtnLeaderboard->Object();
    // A lesson asked for again starts over, with no earlier slide or pointer still running.
    slide.Kill();
    pointerDelay.Kill();
    // A resting x of 100 starts at -320 and glides back to 100 in one second.
    button.SetAnchoredPosition({basePosX - SlideDistance, button.AnchoredPosition().y});
    slide = Tweens::MoveAnchoredX(button, basePosX, SlideSeconds).SetId(*this).OnComplete([this] {
        UIWrapper::SetupLayerTutorial(BtnLeaderboard->Object(), *panelArrow);
        pointerDelay = Tweens::After(*this, PointerDelaySeconds, [this] {
            panelArrow->SetActive(true);
            objArrow->SetActive(true);
            PlaceArrowBeside(*objArrow, BtnLeaderboard->Object());
        });
    });
}

void UIButtonLeaderboard::CloseTutorial()
{
    // Clears the flag and tests its old value in one step, so a call with no lesson running
    // changes nothing.
    if (!std::exchange(isTutorial, false))
        return;
    slide.Kill();
    pointerDelay.Kill();
    SceneObject& button = BtnLeaderboard->Object();
    // A tap during the slide stops it halfway, so the button is set at its resting place.
    button.SetAnchoredPosition({basePosX, button.AnchoredPosition().y});
    HideButtonPointer(*BtnLeaderboard, *panelArrow, *objArrow);
}

void UIButtonLeaderboard::OpenLeaderboardUI()
{
    if (IsDisableClick && !isTutorial)
        return;
    if (isTutorial) {
        CloseTutorial();
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Leaderboard);
        // The finish is recorded before the connection check below, so a lesson answered offline
        // still counts as done.
        Preferences::SetInt(DecorationSetting::LeaderboardTutFinishedKey, 1);
        if (const Ref<DecorationManager> decoration = DecorationManager::Instance())
            decoration->MarkChanged();
        if (const Ref<LeaderboardManager> boards = LeaderboardManager::Instance())
            boards->IsFinishedTutorialFlag = true;
        GameE().TutorialDynamicStep(UserProfile::Instance()->HighestLevel(), DecorationSetting::TutLeaderboardBtn);
    }
    Sound().PlaySfxButton();
    GameE().ButtonTap("btn_leaderboard");
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    UIWrapper::OpenUI(UIType::UILeaderboard);
}

} // namespace quorvel
