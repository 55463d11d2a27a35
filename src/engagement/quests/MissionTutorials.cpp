#include "engagement/quests/MissionManager.h"
#include "engagement/quests/UIQuestItem.h"
#include "engagement/quests/UITutorialMissionVarB.h"
#include "engine/storage/Preferences.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "game/wheel/SwipeInput.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/tutorial/TutorialManager.h"

#include <algorithm>

namespace quorvel {
namespace {

using namespace MissionConfig;

/// Where the hand's tip stands from a quest button's centre: at its edge toward the middle of the screen, pointing
/// at it.
constexpr float HandFromButton = 1.1f;
/// Where it stands from a row's Collect button: at its top, pointing down at it.
constexpr Vec2 HandFromCollect{0, 0.8f};

int HighestLevel()
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    return profile ? profile->HighestLevel() : 0;
}

bool IsDone(const char* key)
{
    return Preferences::GetInt(key) > 0;
}

bool IsShown(const Ref<FeatureButton>& button)
{
    return button && button->Object().IsActive();
}

/// No other lesson, no popup and no ad is in front: the hand and its text would cover them, or they the hand.
bool IsScreenFreeForLesson()
{
    const Ref<TutorialManager> lessons = TutorialManager::Instance();
    return !GameCore::IsShowingAdsBreak() && !UIWrapper::IsPopupShowing() &&
           !(lessons && (lessons->IsTeaching() || lessons->CurrentTutorialStep() != TutorialStep::NONE ||
                         lessons->CurrentTeamTutorialStep() != TeamTutorialStep::None));
}

bool IsLevelSolved()
{
    const Ref<GameCore> core = GameCore::Instance();
    return core && core->Board().IsAllWordIsShow2();
}

} // namespace

UITutorialMissionVarB* MissionManager::GetPanelTutorialMissionB()
{
    // Closing keeps the view, so that each showing after the first opens it again.
    if (!UIWrapper::IsUIOpening(UIType::TutorialMissionVarB))
        UIWrapper::OpenUI(UIType::TutorialMissionVarB, UIData{});
    return UIWrapper::GetUI<UITutorialMissionVarB>(UIType::TutorialMissionVarB).Get();
}

void MissionManager::CanSwipe(bool isCanSwipe)
{
    // The wheel is given back only when a quest tutorial took it: a lesson of the game's own may hold it too.
    if (isCanSwipe && !std::exchange(isWheelTaken, false))
        return;
    if (!isCanSwipe)
        isWheelTaken = true;
    if (const Ref<GameCore> core = GameCore::Instance())
        core->Swipe().Object().SetActive(isCanSwipe);
}

void MissionManager::RegisterQuestButton(ButtonHost host, FeatureButton& button)
{
    if (host == ButtonHost::Gameplay)
        gameplayButton = button;
    else if (host == ButtonHost::LevelComplete)
        levelCompleteButton = button;
}

void MissionManager::ShowTutorialMissionButton(FeatureButton& btnMission, bool isQuestCompleted)
{
    UITutorialMissionVarB* view = GetPanelTutorialMissionB();
    if (!view)
        return;
    CanSwipe(false);
    view->SetupBoxContentTutorial(true);
    view->SetContentTitle(isQuestCompleted ? QuestCompletedTitleTut : QuestUnlockedTitleTut);
    view->SetContentDes(isQuestCompleted ? QuestCompletedDesTut : QuestUnlockedDesTut);
    isTutorialMission = true;
    tutorialButton = btnMission;
    // The home screen's button stands on the right, the gameplay screen's on the left.
    const bool isOnLeft = btnMission.Object().Position().x < 0;
    view->PointAt(btnMission.Object(), {isOnLeft ? HandFromButton : -HandFromButton, 0}, isOnLeft ? 180 : 0);
}

void MissionManager::ResetTutorialMissionButton(FeatureButton& btnMission)
{
    CanSwipe(true);
    isTutorialMission = false;
    UIWrapper::CloseUI(UIType::TutorialMissionVarB);
    if (tutorialButton == Ref<FeatureButton>(btnMission))
        tutorialButton = nullptr;
    EndTutorialFlow();
}

void MissionManager::EndTutorialFlow()
{
    // Only the entry of the popup queue that a quest tutorial opened; never another's.
    if (std::exchange(isTutorialFlowOwned, false))
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Mission);
}

bool MissionManager::IsStillDue(const Ref<FeatureButton>& button, bool isQuestCompleted) const
{
    if (!IsShown(button) || !IsScreenFreeForLesson())
        return false;
    if (!isQuestCompleted)
        return !IsDone(FirstTimeTutorialButtonMissionVarBKey);
    // A tap on a quest button during the wait has taught it already; on the gameplay screen the level must still be
    // in play, since the level-complete popup covers that button.
    return isTutorialMissionVarBDone && !IsDone(DailyQuestVarBCompleteKey) &&
           !(button == gameplayButton && IsLevelSolved());
}

Routine MissionManager::WaitToShowQuestB(std::function<Ref<FeatureButton>()> button, float delaySec,
                                         bool isQuestCompleted)
{
    Ref<FeatureButton> buttonObj;
    co_await WaitUntil{[] { return !GameCore::IsShowingAdsBreak(); }};
    // The level-complete popup brings its button a moment after the last word. A button that goes once it has shown
    // (the player went on) ends the wait early; one that never comes ends it a while after its time.
    constexpr float Glance = 0.1f;
    constexpr float LongestWait = 10;
    bool isSeen = false;
    bool isLoadingShown = !isQuestCompleted;
    for (float waited = 0;; waited += Glance) {
        // The level-complete popup's button is made with the popup, the first time it opens.
        buttonObj = button();
        const bool isShown = IsShown(buttonObj);
        isSeen = isSeen || isShown;
        if (isSeen && !isShown)
            break;
        if (waited >= delaySec) {
            // The introduction's overlay ends at its time, whatever the hand then waits for.
            if (std::exchange(isLoadingShown, false))
                UIWrapper::CloseUILoading(UILoadingType::MISSION_TUTO);
            if (isShown ? IsScreenFreeForLesson() : waited >= LongestWait)
                break;
        }
        co_await WaitSeconds{Glance};
    }
    if (std::exchange(isLoadingShown, false))
        UIWrapper::CloseUILoading(UILoadingType::MISSION_TUTO);
    if (IsStillDue(buttonObj, isQuestCompleted))
        co_return ShowTutorialMissionButton(*buttonObj, isQuestCompleted);

    // Its moment has passed: the wheel and the queue are given back, and it shows at its next trigger.
    CanSwipe(true);
    isTutorialMission = false;
    EndTutorialFlow();
    if (!isQuestCompleted || !std::exchange(isTutorialMissionVarBDone, false) || IsDone(DailyQuestVarBCompleteKey))
        co_return;
    // In the next level, which may have started already, or at the start of the one after.
    if (GameCore::IsInAP && IsShown(gameplayButton) && !IsLevelSolved())
        SetupTutorialVarBCompleted();
    else
        Preferences::SetInt(DailyQuestCompleteKeyWaiting, 1);
}

void MissionManager::SetupTutorialDailyQuestFirstOpenVarB(FeatureButton& btnMission)
{
    if (IsDone(FirstTimeTutorialButtonMissionVarBKey) || isTutorialMission ||
        SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::Mission))
        return;
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Mission, [this, button = Ref(btnMission)] {
        isTutorialFlowOwned = true;
        // Another showed it, or it was taught, while this waited in the queue.
        if (isTutorialMission || IsDone(FirstTimeTutorialButtonMissionVarBKey))
            return EndTutorialFlow();
        isTutorialMission = true;
        UIWrapper::OpenUILoading(UILoadingType::MISSION_TUTO, false, false, 2);
        StartRoutine(WaitToShowQuestB([button] { return button; }, 1, false));
    });
}

void MissionManager::ResetTutorialDailyQuestFirstOpenVarB(FeatureButton& btnMission)
{
    if (!IsDone(FirstTimeTutorialButtonMissionVarBKey)) {
        GameE().TutorialDynamicStep(HighestLevel(), "daily_quest_first_open");
        TutorialManager::SetKeyInt(FirstTimeTutorialButtonMissionVarBKey, 1);
        ResetTutorialMissionButton(btnMission);
        isTutorialMission = false;
        return;
    }
    if (isTutorialMissionVarBDone && !IsDone(DailyQuestVarBCompleteKey)) {
        isTutorialMissionVarBDone = false;
        // The button it was shown on, whichever screen that is.
        if (const Ref<FeatureButton> shownOn = tutorialButton)
            ResetTutorialMissionButton(*shownOn);
        TutorialManager::SetKeyInt(DailyQuestVarBCompleteKey, 1);
        Preferences::SetInt(DailyQuestCompleteKeyWaiting, 0);
        return;
    }
    if (isTutorialMission && tutorialButton)
        ResetTutorialMissionButton(btnMission);
}

void MissionManager::SetupTutorialVarBCompleted()
{
    if (IsDone(DailyQuestVarBCompleteKey) || currentMissionType != MissionType::Var_B_Overlapping)
        return;
    // Once a run: a second quest reaching its target while the first waits or shows changes nothing.
    const Ref<GameCore> core = GameCore::Instance();
    if (!core || isTutorialMissionVarBDone)
        return;
    const bool isSolved = IsLevelSolved();
    // The hand holds the popup queue while it waits and shows, so that no queued popup comes over it. When another
    // quest tutorial has the queue, or in the daily puzzle's end, it waits for the next level's start.
    const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance();
    if ((isSolved && core->Mode() == GameMode::DailyChallenge) || isTutorialMission || !queue ||
        queue->IsQueuedFunc(SeqFuncType::Mission)) {
        Preferences::SetInt(DailyQuestCompleteKeyWaiting, 1);
        return;
    }
    if (isSolved) {
        CanSwipe(false);
    } else {
        core->StopAdsBreakTimer(false);
    }
    isTutorialMissionVarBDone = true;
    queue->OpenFunction(SeqFuncType::Mission, [this, isSolved] {
        isTutorialFlowOwned = true;
        StartRoutine(WaitToShowQuestB([this, isSolved] { return isSolved ? levelCompleteButton : gameplayButton; },
                                      isSolved ? 4.0f : 0.0f, true));
    });
}

void MissionManager::SetupTutorialClaimQuestVarB(SceneObject& goPosition)
{
    if (IsDone(FirstTimeTutorialClaimMissionVarBKey) || isTutorialMission)
        return;
    CanSwipe(false);
    isTutorialMission = true;
    isClaimTutorial = true;
    StartRoutine(WaitToShowTutorialClaimQuestVarB(goPosition));
}

Routine MissionManager::WaitToShowTutorialClaimQuestVarB(Ref<SceneObject> goPosition)
{
    co_await WaitSeconds{0.5f};
    // The panel may have closed during the wait.
    if (!isClaimTutorial)
        co_return;
    UITutorialMissionVarB* view = GetPanelTutorialMissionB();
    if (!goPosition || !goPosition->IsActive() || !view)
        co_return CancelTutorialClaimQuestVarB();
    view->SetupBoxContentTutorial(false);
    const Ref<UIQuestItemVarB> row = goPosition->Get<UIQuestItemVarB>();
    view->PointAt(*goPosition, HandFromCollect, -90, row ? row->BtnCollect : goPosition);
}

void MissionManager::ResetTutorialClaimQuestVarB(SceneObject& goPosition)
{
    if (IsDone(FirstTimeTutorialClaimMissionVarBKey))
        return;
    CancelTutorialClaimQuestVarB();
    TutorialManager::SetKeyInt(FirstTimeTutorialClaimMissionVarBKey, 1);
}

void MissionManager::CancelTutorialClaimQuestVarB()
{
    if (!std::exchange(isClaimTutorial, false))
        return;
    CanSwipe(true);
    isTutorialMission = false;
    UIWrapper::CloseUI(UIType::TutorialMissionVarB);
}

void MissionManager::OfferRewardVarA()
{
    const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance();
    if (!queue || isRewardFlowOwned || queue->IsQueuedFunc(SeqFuncType::Mission) ||
        !UIWrapper::HasView(UIType::UIMissionPanelVarA))
        return;
    queue->OpenFunction(SeqFuncType::Mission, [this] {
        isRewardFlowOwned = true;
        StartRoutine(WaitToOfferRewardVarA());
    });
}

Routine MissionManager::WaitToOfferRewardVarA()
{
    // As the first-completed-quest lesson does: the level-complete popup counts its rewards first.
    constexpr float Glance = 0.1f;
    constexpr float Delay = 4;
    constexpr float LongestWait = 10;
    bool isFree = false;
    for (float waited = 0; waited < LongestWait; waited += Glance) {
        co_await WaitSeconds{Glance};
        // The player went on before it could show: the next level's end, or the home screen's Play, offers it.
        if (!UIWrapper::IsUIOpening(UIType::ClassicLevelClearPopupHelperNew) && waited >= Delay)
            break;
        isFree = waited >= Delay && UIWrapper::IsUIOpening(UIType::ClassicLevelClearPopupHelperNew) &&
                 IsScreenFreeForLesson();
        if (isFree)
            break;
    }
    if (!isFree || !IsQuestMissionVarADone())
        co_return EndRewardFlow();
    OpenUIMissionPanelVarA(true, [this] { EndRewardFlow(); });
}

void MissionManager::EndRewardFlow()
{
    if (std::exchange(isRewardFlowOwned, false))
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Mission);
}

} // namespace quorvel
