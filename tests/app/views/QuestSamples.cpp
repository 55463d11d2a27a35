/*
 * Brings the quest screens up in fixed states by writing the saved quest values straight into
 * Preferences and then having MissionManager start from them. MakeQuester lays down the common
 * state for a variant. Samples that need a different one overwrite some of its keys and start the
 * manager again, so that their values are the ones in force.
 */
#include "app/views/ViewSample.h"
#include "engagement/quests/MissionManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

using namespace MissionConfig;

/// A player at level 30 on a quest day of `variant`, with some progress: the first quest done, the second collected.
void MakeQuester(Player& player, int variant)
{
    ReachLevel(player, 30);
    UserProfile::Instance()->SetHighestLevel(30);
    Preferences::SetInt(RemoteMissionVar, variant);
    // Both keys carry the same variant: 2 for the overlapping quests, 1 for the consecutive ones.
    Preferences::SetInt(CurrentMissionKey, variant);
    Preferences::SetInt(CurrentMissionSetIndexKey, 2);
    Preferences::SetInt(CurrentMissionIndexKey, 3);
    Preferences::SetInt(CurrentMissionValueVarAKey, 11);
    // One value for each of five quests, paired by position with the statuses on the next line:
    // the first has 15 and status 2 (done), the second 3 and status 3 (collected).
    Preferences::SetString(MissionValueVarBKey, "15;3;20;30;0;");
    Preferences::SetString(MissionValueCollectedVarBKey, "2;3;1;1;1;");
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    MissionManager::Instance()->StartMissionAfterFetch();
    player.GetDevice().Wait(1);
}

const ViewSample Samples[] = {
    {UIType::UIMissionPanelVarB, "quests-overlapping",
     [](Player& player) {
         MakeQuester(player, 2);
         UIWrapper::OpenUI(UIType::UIMissionPanelVarB);
         player.GetDevice().Wait(1.5f);
     }},
    {UIType::UIMissionDetailsVarA, "quests-current",
     [](Player& player) {
         MakeQuester(player, 1);
         UIWrapper::OpenUI(UIType::UIMissionDetailsVarA);
         player.GetDevice().Wait(1.5f);
     }},
    {UIType::UIMissionPanelVarA, "quests-consecutive",
     [](Player& player) {
         MakeQuester(player, 1);
         MissionManager::Instance()->OpenUIMissionPanelVarA(false, {});
         player.GetDevice().Wait(1.5f);
     }},
    {UIType::UIMissionPanelVarA, "quests-consecutive-reward",
     [](Player& player) {
         Preferences::SetInt(CurrentMissionValueVarAKey, 99);
         MakeQuester(player, 1);
         // MakeQuester has just saved 11 under this key, so the 99 must be written after it and
         // the manager started again before the status check.
         Preferences::SetInt(CurrentMissionValueVarAKey, 99);
         MissionManager::Instance()->StartMissionAfterFetch();
         MissionManager::Instance()->CheckMissionStatusGameOverVarA();
         MissionManager::Instance()->OpenUIMissionPanelVarA(false, {});
         player.GetDevice().Wait(1.5f);
     }},
    {UIType::UIMissionPanelVarA, "quests-consecutive-level-complete",
     [](Player& player) {
         MakeQuester(player, 1);
         // Set 1 begins with two levels to complete, one of them won already.
         Preferences::SetInt(CurrentMissionSetIndexKey, 1);
         Preferences::SetInt(CurrentMissionIndexKey, 0);
         // With 1 of 2 levels counted, the single SolveLevel below completes the quest and brings
         // Collect.
         Preferences::SetInt(CurrentMissionValueVarAKey, 1);
         MissionManager::Instance()->StartMissionAfterFetch();
         player.Tap("Play");
         // The saved index counts from 0 and the title from 1, so index 0 shows as quest 1.
         player.Expect("QUEST 1/7");
         player.Tap("OK");
         SolveLevel(player);
         player.Expect("Collect");
         player.GetDevice().Wait(1.5f);
     }},
};

} // namespace
} // namespace quorvel
