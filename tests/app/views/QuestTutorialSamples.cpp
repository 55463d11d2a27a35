#include "app/views/ViewSample.h"
#include "engagement/quests/MissionManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Progress.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/tutorial/TutorialManager.h"

namespace quorvel {
namespace {

using namespace MissionConfig;

const ViewSample Samples[] = {
    {UIType::TutorialMissionVarB, "quests-tutorial-button",
     [](Player& player) {
         ReachLevel(player, 30);
         UserProfile::Instance()->SetHighestLevel(30);
         Preferences::SetInt(RemoteMissionVar, 2);
         Preferences::SetInt(CurrentMissionKey, 2);
         Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
         TutorialManager::SetKeyInt(FirstTimeTutorialButtonMissionVarBKey, 0);
         MissionManager::Instance()->StartMissionAfterFetch();
         for (const Ref<MainMenuBtnHelper>& home : Scene::Root().GetAllInChildren<MainMenuBtnHelper>())
             home->UpdatePlayerInfo();
         player.GetDevice().Wait(2.5f);
     }},
};

} // namespace
} // namespace quorvel
