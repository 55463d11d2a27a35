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

namespace quorvel {
namespace {

using namespace MissionConfig;

/// Where the hand's tip stands from a quest button's centre: at its left edge, pointing at it.
constexpr Vec2 HandFromButton{-1.1f, 0};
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

} // namespace

UITutorialMissionVarB* MissionManager::GetPanelTutorialMissionB()
{
    return UIWrapper::GetUI<UITutorialMissionVarB>(UIType::TutorialMissionVarB, true).Get();
}

void MissionManager::CanSwipe(bool isCanSwipe)
{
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
    if (!view || !btnMission.Object().IsActive())
        return;
    CanSwipe(false);
    view->SetupBoxContentTutorial(true);
    view->SetContentTitle(isQuestCompleted ? QuestCompletedTitleTut : QuestUnlockedTitleTut);
    view->SetContentDes(isQuestCompleted ? QuestCompletedDesTut : QuestUnlockedDesTut);
    isTutorialMission = true;
    tutorialButton = btnMission;
    view->PointAt(btnMission.Object(), HandFromButton, 0);
}

void MissionManager::ResetTutorialMissionButton(FeatureButton& btnMission)
{
    CanSwipe(true);
    isTutorialMission = false;
    UIWrapper::CloseUI(UIType::TutorialMissionVarB);
    if (tutorialButton == Ref<FeatureButton>(btnMission))
        tutorialButton = nullptr;
    // Only the introduction holds an entry of the popup queue; the other tutorials end nobody else's.
    if (std::exchange(isTutorialFlowOwned, false))
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Mission);
}

Routine MissionManager::WaitToShowQuestB(Ref<FeatureButton> buttonObj, float delaySec, bool isQuestCompleted)
{
    co_await WaitUntil{[] { return !GameCore::IsShowingAdsBreak(); }};
    co_await WaitSeconds{delaySec};
    UIWrapper::CloseUILoading(UILoadingType::MISSION_TUTO);
    if (buttonObj)
        ShowTutorialMissionButton(*buttonObj, isQuestCompleted);
    else if (std::exchange(isTutorialFlowOwned, false)) {
        // The screen went while it waited: the queue must not wait on it.
        isTutorialMission = false;
        CanSwipe(true);
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Mission);
    }
}

void MissionManager::SetupTutorialDailyQuestFirstOpenVarB(FeatureButton& btnMission)
{
    if (IsDone(FirstTimeTutorialButtonMissionVarBKey) || isTutorialMission ||
        SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::Mission))
        return;
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Mission, [this, button = Ref(btnMission)] {
        isTutorialMission = true;
        isTutorialFlowOwned = true;
        UIWrapper::OpenUILoading(UILoadingType::MISSION_TUTO, false, false, 2);
        StartRoutine(WaitToShowQuestB(button, 1, false));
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
    if (isTutorialMission)
        ResetTutorialMissionButton(btnMission);
}

void MissionManager::SetupTutorialVarBCompleted()
{
    if (IsDone(DailyQuestVarBCompleteKey) || currentMissionType != MissionType::Var_B_Overlapping)
        return;
    const Ref<GameCore> core = GameCore::Instance();
    if (!core)
        return;
    if (core->Board().IsAllWordIsShow2()) {
        if (core->Mode() == GameMode::DailyChallenge) {
            Preferences::SetInt(DailyQuestCompleteKeyWaiting, 1);
            return;
        }
        CanSwipe(false);
        StartRoutine(WaitToShowQuestB(levelCompleteButton, 4, true));
    } else {
        core->StopAdsBreakTimer(false);
        if (gameplayButton)
            ShowTutorialMissionButton(*gameplayButton, true);
    }
    isTutorialMissionVarBDone = true;
}

void MissionManager::SetupTutorialClaimQuestVarB(SceneObject& goPosition)
{
    if (IsDone(FirstTimeTutorialClaimMissionVarBKey))
        return;
    CanSwipe(false);
    isTutorialMission = true;
    StartRoutine(WaitToShowTutorialClaimQuestVarB(goPosition));
}

Routine MissionManager::WaitToShowTutorialClaimQuestVarB(Ref<SceneObject> goPosition)
{
    co_await WaitSeconds{0.5f};
    UITutorialMissionVarB* view = GetPanelTutorialMissionB();
    if (!goPosition || !view || !isTutorialMission)
        co_return;
    view->SetupBoxContentTutorial(false);
    const Ref<UIQuestItemVarB> row = goPosition->Get<UIQuestItemVarB>();
    view->PointAt(*goPosition, HandFromCollect, -90, row ? row->BtnCollect : goPosition);
}

void MissionManager::ResetTutorialClaimQuestVarB(SceneObject& goPosition)
{
    if (IsDone(FirstTimeTutorialClaimMissionVarBKey))
        return;
    CanSwipe(true);
    isTutorialMission = false;
    UIWrapper::CloseUI(UIType::TutorialMissionVarB);
    TutorialManager::SetKeyInt(FirstTimeTutorialClaimMissionVarBKey, 1);
}

} // namespace quorvel
