#include "engagement/Install.h"

#include "engagement/dailyreward/DailyRewardV2Manager.h"
#include "engagement/dailyreward/UIDailyRewardV2Gift.h"
#include "engagement/dailyreward/UIDailyRewardV2Panel.h"
#include "engagement/gallery/DailyChallengeCalendar.h"
#include "engagement/gallery/DailyChallengeGallery.h"
#include "engagement/gallery/UIDailyChallenge.h"
#include "engagement/notifications/PermissionTrackingManager.h"
#include "theme/Order.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallEngagement(SceneObject& root)
{
    Bind<GalleryPort>(root.AddChild<DailyChallengeCalendar>("DailyChallengeCalendar"));
    Bind<DailyRewardPort>(root.AddChild<DailyRewardV2Manager>("DailyRewardV2Manager"));
    Bind<PermissionTrackingPort>(root.AddChild<PermissionTrackingManager>("PermissionTrackingManager"));

    // A view binds its port as it is made: until then, the port's defaults stand for it.
    RegisterView<UIDailyChallenge>(UIType::UIDailyChallenge, {.order = theme::Order::StarBar});
    RegisterView<DailyChallengeGallery>(UIType::DailyChallengeGallery, {.order = theme::Order::Gallery});
    RegisterView<UIDailyRewardV2Panel>(UIType::UIDailyRewardV2Panel);
    RegisterView<UIDailyRewardV2Info>(UIType::UIDailyRewardV2Info);
    RegisterView<UIDailyRewardV2Gift>(UIType::UIDailyRewardV2Gift);
}

} // namespace quorvel
