#include "app/views/ViewSample.h"
#include "engagement/notifications/UISoftPNPermission.h"
#include "platform/Platform.h"
#include "platform/local/DesktopNotifications.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

/// A system that asks the player before the game may post notifications, as the desktop's does, and has not asked yet.
struct AskingSystem : Notifications {
    std::optional<SystemVersionFields> SystemVersion() const override
    {
        return SystemVersionFields{.numbers = {{"SDK_INT", DesktopNotifications::AsksPermissionLevel}}};
    }
};

const ViewSample Samples[] = {
    // Past level 11, never asked whether the game may send notifications: the start of a level asks, through the popup
    // queue, behind whatever else the start brings.
    {UIType::UISoftPNPermission, "notifications-asked",
     [](Player& player) {
         ReachLevel(player, 15);
         player.Tap("Play");
         player.WaitUntil([] { return UIWrapper::IsUIOpening(UIType::UISoftPNPermission); }, "nothing asked");
         player.GetDevice().Wait(1);
     },
     [] { Platform().notifications = std::make_shared<AskingSystem>(); }},
    {UIType::UISoftPNPermission, "notifications-soft-prompt",
     [](Player& player) {
         UISoftPNPermission::OpenUI();
         player.GetDevice().Wait(0.5f);
     }},
};

} // namespace
} // namespace quorvel
