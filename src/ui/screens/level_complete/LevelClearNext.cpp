/*
 * Brings in the Next button after a win and handles leaving the popup through it. SetupButtonsNext
 * waits for the save, asks PendingFlows what is due and builds nextButtonEntrance, whose
 * completion starts the first due flow. A click then goes one of three ways: home after the last
 * level, through the chapter transition at the end of a chapter, or straight to SetupBtnNextClick.
 * The last two meet in OnOkClick, which closes the popup and moves the core to the next level.
 */
#include "engine/storage/Saves.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/ports/PermissionTrackingPort.h"
#include "game/ports/SoundPort.h"
#include "game/ports/WordRacePort.h"
#include "game/profile/UserProfile.h"
#include "theme/Landscapes.h"
#include "ui/framework/UIWrapper.h"
#include "ui/ports/BattlePassUiPort.h"
#include "ui/ports/ChapterSharePort.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/level_complete/ChapterTransition.h"
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"
#include "ui/screens/level_complete/LevelPayout.h"
#include "ui/screens/level_complete/PendingFlows.h"
#include "ui/screens/level_complete/SideButtons.h"
#include "ui/screens/popups/PopupMessage.h"

#include <fmt/format.h>

namespace quorvel {

Routine ClassicLevelClearPopupHelperNew::SetupButtonsNext()
{
    co_await WaitSeconds{0.1f};
    // The level is shown as won once the checkpoint that holds its payment is written.
    co_await WaitUntil{[saved = Saves::Current()] { return Saves::IsWritten(saved); }};
    // Copied into the completion callback below, so the flow that starts is the one Next was held
    // back for, even though this routine has ended by then.
    const auto flows = PendingFlows::Decide();
    sideButtons->RefreshDecoration();
    // With a flow due, Next stays disabled and the click block stays on until the entrance
    // completes. Otherwise clicks are let through at once, so Next can be pressed while it is
    // still animating.
    if (flows.Any())
        ButtonsNext->SetEnabled(false);
    else
        SetupDisableClickGO(false);

    Sound().PlaySfxNextLevel();
    nextButtonEntrance = Tweens::NewSequence(*this);
    AppendNextButtonEntrance();
    sideButtons->AppendEntrance(nextButtonEntrance);
    sideButtons->ShowEventButtonGroup(true);

    nextButtonEntrance.OnComplete([this, flows] {
        flows.StartFirst();
        if (flows.Any()) {
            ButtonsNext->SetEnabled(true);
            SetupDisableClickGO(false);
        }
        Port<BattlePassUiPort>().SetShouldCheckTimeReachZero(true);
        Port<BattlePassUiPort>().RefreshBattlePassButtonsAnimations();
        GameE().OnButtonNextAnimEnded();
    });
}

// SetupButtonsNext appends the side buttons after this returns, so they follow whatever is added
// here.
void ClassicLevelClearPopupHelperNew::AppendNextButtonEntrance()
{
    SceneObject& button = ButtonsNext->Object();
    nextButtonEntrance.Append(Tweens::Scale(button, 1.2f, 0.2f)).Append(Tweens::Scale(button, 1, 0.2f));
    if (EndsChapter()) {
        if (Port<ChapterSharePort>().CanShare()) {
            SceneObject& share = BtnShare->Object();
            // Scaled to zero before it is activated, so that it does not flash up at full size.
            share.SetLocalScale(0);
            share.SetActive(true);
            nextButtonEntrance.Join(Tweens::Scale(share, 1, 0.2f));
        }
        return TxtLevelNext->SetText("NEXT");
    }

    // Starts with the level just played. The button then grows again, holds for 0.2 seconds and
    // changes to the next number while it is still enlarged.
    TxtLevelNext->SetText(fmt::format("LEVEL {}", GameCore::Instance()->PlayingLevel()));
    nextButtonEntrance.AppendCallback([this] { EffectNextButton->SetActive(true); })
        .Append(Tweens::Scale(button, 1.2f, 0.2f))
        .AppendInterval(0.2f)
        .AppendCallback([this] {
            ShowNextLevelNumber();
            isWaitingForAnimButtonNextText = false;
        })
        .Append(Tweens::Scale(button, 1, 0.2f));
}

void ClassicLevelClearPopupHelperNew::ShowNextLevelNumber()
{
    // Read when the callback runs, not when the sequence is built, so a current level that moved
    // in between is the one shown. With GetMaxLevel() at 500 the label stops at 499.
    const auto core = GameCore::Instance();
    const int next =
        NextLevelNumber(core->PlayingLevel(), core->Profile().CurrentLevel(), core->Levels().GetMaxLevel() - 1);
    TxtLevelNext->SetText(fmt::format("LEVEL {}", next));
}

void ClassicLevelClearPopupHelperNew::OnBtnNextLevelClick()
{
    // Left to run, it would slide the side buttons back in, and announce its end in the next level.
    nextButtonEntrance.Kill(Complete::Yes);

    // With GetMaxLevel() at 500 this branch is taken from current level 499 on. Next is disabled
    // first, so a second click cannot start the routine again.
    if (const auto core = GameCore::Instance(); core->Profile().CurrentLevel() >= core->Levels().GetMaxLevel() - 1) {
        ButtonsNext->SetEnabled(false);
        core->SetCompleteAllLevels();
        core->StartRoutine(BackToHome_Routine());
        return;
    }
    if (EndsChapter()) {
        Sound().PlaySfxCollectCoin();
        SetupAnimationNextChapter();
    } else {
        SetupBtnNextClick();
    }
    SideButtons::TrackingButton("btn_gameover_next");
}

void ClassicLevelClearPopupHelperNew::OnBtnShareClick()
{
    Port<ChapterSharePort>().ShareScreenshotWithText(*shareNotice);
}

void ClassicLevelClearPopupHelperNew::SetupAnimationNextChapter()
{
    // NextLevel has not run yet at this point, hence the plus one on the current chapter below. It
    // runs once the transition calls back into SetupBtnNextClick.
    Sound().PlaySfxChapterTransition();
    GameProcess->SetActive(false);
    ButtonsNext->Object().SetActive(false);
    BtnShare->Object().SetActive(false);
    shareNotice->SetActive(false);
    sideButtons->Leave();

    const auto core = GameCore::Instance();
    const int chapter = core->GetCurrentChapter() + 1;
    kit::PrepareBackdrop(theme::ChapterLandscape(chapter));
    UIWrapper::GetGameplayUI()->ShowChapterScenery(chapter);
    transition->SetupTextNextChapter(chapter, core->Levels().GetStartEndLevelOfChapter(chapter),
                                     [this] { SetupBtnNextClick(); });
}

void ClassicLevelClearPopupHelperNew::SetupBtnNextClick()
{
    OnOkClick();
    GameE().ScreenView("scr_actionphase");
}

void ClassicLevelClearPopupHelperNew::OnOkClick()
{
    Port<WordRacePort>().StartNewRace({});
    Port<PermissionTrackingPort>().CheckNumberGameOver();
    Popup::OnOkClick();
    GameCore::Instance()->NextLevel(false);
    Port<BattlePassUiPort>().SetShouldCheckTimeReachZero(false);
}

Routine ClassicLevelClearPopupHelperNew::BackToHome_Routine()
{
    // Closes through Popup::OnOkClick and not this class's own, so no race is started and
    // NextLevel is not called. The popup stays up until the main menu is open, and the closing
    // message comes after that.
    GameCore::Instance()->ResetDataAtLastLevel();
    Port<GameplayScreenPort>().BackToHomeActionPhase();
    co_await WaitUntil{[] { return UIWrapper::IsUIOpening(UIType::MainMenuBtnHelper); }};
    Popup::OnOkClick();
    UIWrapper::OpenPopupMesEndGame();
}

void ClassicLevelClearPopupHelperNew::HandleGoToGamePlay()
{
    // Without this check, a call while the popup is hidden would still start a race and advance
    // the level.
    if (Object().IsActive())
        OnOkClick();
}

} // namespace quorvel
