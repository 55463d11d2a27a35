#include "ui/tutorial/TutorialManager.h"

#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/CloudSavePort.h"
#include "game/wheel/SwipeInput.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/tutorial/BoxTutorial.h"
#include "ui/tutorial/UIPanelTutorial.h"

namespace quorvel {

void TutorialManager::OnStart()
{
    InitTutorial();
    GameE().BackendUpdateDataCloud.Add(*this, &TutorialManager::UpdatePlayerInfo);
    // Whether it was won or left, the daily puzzle ends at its gallery.
    GameE().OnDaillyChallengeGalleryOpen.Add(*this, &TutorialManager::ReleaseDailyRun);
    // A day that ends while its puzzle is in front ends nothing on screen: that puzzle stays playable, with its lesson.
    GameE().DCGameOver.Add(*this, [this](const LevelStatistic&, bool completed) {
        if (completed)
            ReleaseDailyRun();
    });
}

void TutorialManager::Queue(SeqFuncType type, Lesson lesson)
{
    if (!IsDone(lesson.doneKey))
        SequenceFunctionMgr::Instance()->OpenFunction(type, [this, lesson] { Teach(lesson); });
}

void TutorialManager::Teach(Lesson lesson)
{
    if (running)
        return waiting.push_back(std::move(lesson));
    if (IsDone(lesson.doneKey)) {
        if (lesson.endsFlow)
            SequenceFunctionMgr::Instance()->CloseFunction();
        return;
    }
    // A popup that the player opened is not in the queue, and the veil would cover its buttons for good.
    if (UIWrapper::IsPopupShowing()) {
        StartRoutine(TeachOncePopupsAreClosed(std::move(lesson)));
        return;
    }
    running = std::move(lesson);
    Run(running->onStart);
    // This hands in a swipe that is under way, which the step must not yet judge.
    InputHold hold = PreventTouch();
    if (running->isCurrentAtOnce)
        currentStep = running->step;
    StartRoutine(ShowAfterWait(running->wait, std::move(hold)));
}

Routine TutorialManager::TeachOncePopupsAreClosed(Lesson lesson)
{
    co_await WaitUntil{[] { return !UIWrapper::IsPopupShowing(); }};
    Teach(std::move(lesson));
}

Routine TutorialManager::ShowAfterWait(float seconds, InputHold hold)
{
    co_await WaitSeconds{seconds};
    // The lesson may have been finished or stopped during the wait; the hold goes with this routine.
    if (!running)
        co_return;
    AllowTouch(hold);
    // The end of a scene's transition frees the taps early, so a popup may have opened during the wait.
    co_await WaitUntil{[] { return !UIWrapper::IsPopupShowing(); }};
    // A step that is current at once may have been finished meanwhile.
    if (!running)
        co_return;
    if (running->isStillDue && !running->isStillDue()) {
        running.reset();
        currentStep = TutorialStep::NONE;
        for (Lesson& next : std::exchange(waiting, {}))
            Teach(std::move(next));
        co_return;
    }
    if (running->stopsAdsBreakTimer)
        GameCore::Instance()->StopAdsBreakTimer(false);
    SwipeInputInstance().SetActive(running->leavesWheelLive);

    currentStep = running->step;
    OpenPanelTutorial();
    FillBox(running->box);
    // A copy, since showing may finish the step.
    if (const auto onShow = running->onShow)
        onShow(spotlight);
    if (running && currentStep == running->step)
        Panel().BoxTutorialInstance->KeepClearOf(spotlight.Lit());
}

void TutorialManager::FillBox(const Lesson::Box& box)
{
    constexpr float AboveButton = 64;
    Panel().BoxTutorialInstance->SetContentBox(box.y, box.size, box.text, box.hasGotIt, box.hasGotIt ? AboveButton : 0);
}

void TutorialManager::Finish(TutorialStep step)
{
    if (!running || currentStep != step)
        return;
    const Lesson lesson = std::move(*running);
    running.reset();
    currentStep = TutorialStep::NONE;
    spotlight.Clear();
    SetKeyInt(lesson.doneKey, 1);
    SwipeInputInstance().SetActive(true);

    // Only now, since the next flow may be another step, which starts inside this call.
    ClosePanelTutorial(lesson.endsFlow);
    Run(lesson.onEnd);
    for (Lesson& next : std::exchange(waiting, {}))
        Teach(std::move(next));
}

bool TutorialManager::IsDone(std::string_view key)
{
    return Preferences::GetInt(key) > 0;
}

void TutorialManager::SetKeyInt(std::string_view key, int value)
{
    Preferences::SetInt(key, value);
    Port<CloudSavePort>().SetIsTutorialDataChanged(true);
    Saves::RequestCheckpoint();
}

void TutorialManager::OpenPanelTutorial()
{
    UIWrapper::OpenUI(UIType::PanelTutorial);
}

void TutorialManager::ClosePanelTutorial(bool needCloseFunction)
{
    UIWrapper::CloseUI(UIType::PanelTutorial);
    if (needCloseFunction)
        SequenceFunctionMgr::Instance()->CloseFunction();
}

InputHold TutorialManager::PreventTouch()
{
    SwipeInputInstance().SetActive(false);
    return {*this, "lesson"};
}

void TutorialManager::AllowTouch(InputHold& hold) const
{
    hold.Release();
    SwipeInputInstance().SetActive(true);
}

void TutorialManager::InitTutorial()
{
    const int highest = GameCore::Instance()->GetHighestLevel();
    const GameplayUI& screen = GetGameplayUI();
    screen.GetShuffleObj().SetActive(highest >= LevelUnlockShuffleAndHint);
    screen.GetHintObj().SetActive(highest >= LevelUnlockShuffleAndHint);
    screen.GetBullseyeObj().SetActive(highest >= StageUnlockBullseye);
    screen.GetFirecrackerObj().SetActive(highest >= FirecrackerLevel());
    screen.HiddenWordObj->SetActive(IsDone(PlayerPrefKey::TutBonusWords));
    if (highest < StageUnlockDailyChallenge)
        ShowDailyButton(false);
}

void TutorialManager::UpdatePlayerInfo()
{
    InitTutorial();
    if (GameCore::Instance()->GetHighestLevel() >= StageUnlockDailyChallenge)
        ShowDailyButton(UIWrapper::HasView(UIType::DailyChallengeGallery));
}

void TutorialManager::ShowDailyButton(bool isShown)
{
    constexpr float PlayDrop = 170;
    const MainMenuBtnHelper& home = GetUIMainMenu();
    home.BtnDailyChallenge->SetActive(isShown);
    if (std::exchange(modifiedBtnPlayPos, !isShown) == isShown)
        home.BtnGamePlay->SetAnchoredPosition(home.BtnGamePlay->AnchoredPosition() +
                                              Vec2{0, isShown ? PlayDrop : -PlayDrop});
}

int TutorialManager::FirecrackerLevel()
{
    return GameCore::Instance()->IsNewUserVersion1_8_0 ? StageUnlockFirecrackerNew : StageUnlockFirecracker;
}

int TutorialManager::BeesLevel()
{
    return GameCore::Instance()->IsNewUserVersion1_8_0 ? StageUnlockBeesNew : StageUnlockBees;
}

SceneObject& TutorialManager::SwipeInputInstance() const
{
    return GameCore::Instance()->Swipe().Object();
}

GameplayUI& TutorialManager::GetGameplayUI()
{
    return *UIWrapper::GetGameplayUI();
}
CoinDisplayState& TutorialManager::GetCoinDisplayState()
{
    return *UIWrapper::GetCoinDisplayState();
}
MainMenuBtnHelper& TutorialManager::GetUIMainMenu()
{
    return *UIWrapper::GetUI<MainMenuBtnHelper>(UIType::MainMenuBtnHelper);
}
UIPanelTutorial& TutorialManager::Panel()
{
    return *UIWrapper::GetUI<UIPanelTutorial>(UIType::PanelTutorial, true);
}
SceneObject& TutorialManager::GetRightArrow()
{
    return *Panel().RightArrow;
}
SceneObject& TutorialManager::GetDiagonalArrow()
{
    return *Panel().DiagonalArrow;
}
SceneObject& TutorialManager::GetUpArrow()
{
    return *Panel().UpArrow;
}
SceneObject& TutorialManager::GetDownArrow()
{
    return *Panel().DownArrow;
}

} // namespace quorvel
