/*
 * Brings up the lessons of the overlapping quests by saving a quest day with one lesson marked as
 * unseen, then giving the game the occasion to teach it. MakeLearner writes that state and starts
 * the quests; the samples go on to refresh the home screen, enter or win a level, or open the
 * quest panel.
 */
#include "app/views/ViewSample.h"
#include "engagement/quests/MissionManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/tutorial/TutorialManager.h"

namespace quorvel {
namespace {

using namespace MissionConfig;

/// A player at level 30 on a day of the overlapping quests, the first one done, who has not seen `unseen`.
void MakeLearner(Player& player, const char* unseen, const char* values = "5;3;0;0;0;",
                 const char* statuses = "2;1;1;1;1;")
{
    ReachLevel(player, 30);
    UserProfile::Instance()->SetHighestLevel(30);
    Preferences::SetInt(RemoteMissionVar, 2);
    Preferences::SetInt(CurrentMissionKey, 2);
    Preferences::SetInt(CurrentMissionSetIndexKey, 0);
    // Values and statuses pair by position. By default the first quest stands at 5 with status 2,
    // done but not collected, and the other four have status 1.
    Preferences::SetString(MissionValueVarBKey, values);
    Preferences::SetString(MissionValueCollectedVarBKey, statuses);
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    TutorialManager::SetKeyInt(unseen, 0);
    MissionManager::Instance()->StartMissionAfterFetch();
}

const ViewSample Samples[] = {
    {UIType::TutorialMissionVarB, "quests-tutorial-button",
     [](Player& player) {
         MakeLearner(player, FirstTimeTutorialButtonMissionVarBKey);
         // The refresh comes after the quests have started, so that the home screen is updated
         // from the new quest day.
         for (const Ref<MainMenuBtnHelper>& home : Scene::Root().GetAllInChildren<MainMenuBtnHelper>())
             home->UpdatePlayerInfo();
         player.GetDevice().Wait(2.5f);
     }},
    {UIType::TutorialMissionVarB, "quests-tutorial-completed",
     [](Player& player) {
         MakeLearner(player, DailyQuestVarBCompleteKey);
         EnterLevel(player, 30);
         // Entering marks the lessons as seen.
         TutorialManager::SetKeyInt(DailyQuestVarBCompleteKey, 0);
         MissionManager::Instance()->SetupTutorialVarBCompleted();
         player.GetDevice().Wait(1);
     }},
    {UIType::TutorialMissionVarB, "quests-tutorial-level-complete",
     [](Player& player) {
         // A win short of the fifth quest's target.
         MakeLearner(player, DailyQuestVarBCompleteKey, "0;3;0;0;9;", "1;1;1;1;1;");
         // No quest starts at status 2 here, so the win itself has to complete one: the fifth goes
         // from 9 to 10.
         EnterLevel(player, 30);
         // Cleared between entering and winning: any earlier and the entry would mark it seen
         // again, any later and the win would already have found it seen.
         TutorialManager::SetKeyInt(DailyQuestVarBCompleteKey, 0);
         SolveLevel(player);
         player.Expect("First Quest Completed");
     }},
    {UIType::TutorialMissionVarB, "quests-tutorial-claim",
     [](Player& player) {
         MakeLearner(player, FirstTimeTutorialClaimMissionVarBKey);
         player.GetDevice().Wait(1);
         UIWrapper::OpenUI(UIType::UIMissionPanelVarB);
         player.GetDevice().Wait(1.5f);
     }},
};

} // namespace
} // namespace quorvel
