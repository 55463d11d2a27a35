/*
 * Joins the engagement features to the game at start-up: it makes their managers as children of
 * `root`, binds them to ports, and registers the views and buttons that work through those ports.
 * The game then reaches the managers by port, and makes the views by their UIType.
 */
#include "engagement/Install.h"

#include "engagement/dailyreward/DailyRewardV2Manager.h"
#include "engagement/dailyreward/UIDailyRewardV1.h"
#include "engagement/dailyreward/UIDailyRewardV2Gift.h"
#include "engagement/dailyreward/UIDailyRewardV2Panel.h"
#include "engagement/gallery/DailyChallengeCalendar.h"
#include "engagement/gallery/DailyChallengeGallery.h"
#include "engagement/gallery/UIDailyChallenge.h"
#include "engagement/notifications/NotificationManager.h"
#include "engagement/notifications/PermissionTrackingManager.h"
#include "engagement/notifications/UISoftPNPermission.h"
#include "engagement/quests/MissionManager.h"
#include "engagement/quests/UIButtonMission.h"
#include "engagement/quests/UIMissionPanelVarA.h"
#include "engagement/quests/UIMissionPanelVarB.h"
#include "engagement/quests/UITutorialMissionVarB.h"
#include "theme/Order.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

// Meant for one call per root, since each call adds another full set of managers below it.
void InstallEngagement(SceneObject& root)
{
    Bind<GalleryPort>(root.AddChild<DailyChallengeCalendar>("DailyChallengeCalendar"));
    Bind<DailyRewardPort>(root.AddChild<DailyRewardV2Manager>("DailyRewardV2Manager"));
    // One manager stands behind both quest ports, so the quest logic and the quest views work on
    // the same state.
    MissionManager& quests = root.AddChild<MissionManager>("MissionManager");
    Bind<QuestPort>(quests);
    Bind<QuestUiPort>(quests);
    Bind<PermissionTrackingPort>(root.AddChild<PermissionTrackingManager>("PermissionTrackingManager"));
    Bind<NotificationPort>(root.AddChild<NotificationManager>("NotificationManager"));

    // A view binds its port as it is made: until then, the port's defaults stand for it.
    RegisterView<UIDailyChallenge>(UIType::UIDailyChallenge, {.order = theme::Order::StarBar});
    // The gallery and the star bar name an order of their own; the views below are registered
    // without options.
    RegisterView<DailyChallengeGallery>(UIType::DailyChallengeGallery, {.order = theme::Order::Gallery});
    RegisterView<UIDailyRewardV2Panel>(UIType::UIDailyRewardV2Panel);
    RegisterView<UIDailyRewardV2Info>(UIType::UIDailyRewardV2Info);
    RegisterView<UIDailyRewardV2Gift>(UIType::UIDailyRewardV2Gift);
    RegisterView<UIDailyRewardV1>(UIType::UIDailyRewardV1);
    RegisterView<UIMissionPanelVarA>(UIType::UIMissionPanelVarA);
    RegisterView<UIMissionDetails>(UIType::UIMissionDetailsVarA);
    RegisterView<UIMissionPanelVarB>(UIType::UIMissionPanelVarB);
    RegisterView<UISoftPNPermission>(UIType::UISoftPNPermission);
    RegisterView<UITutorialMissionVarB>(UIType::TutorialMissionVarB);
    // These two slots share one builder, while the slot of variant A has its own. A new mission
    // slot needs a line here to get a button.
    for (const ButtonSlot slot : {ButtonSlot::Mission, ButtonSlot::MissionVarB})
        RegisterFeatureButton(slot, UIButtonMission::Build);
    RegisterFeatureButton(ButtonSlot::MissionVarA, UIButtonMission::BuildVarA);
}

} // namespace quorvel
