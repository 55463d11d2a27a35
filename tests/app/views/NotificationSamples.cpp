#include "app/views/ViewSample.h"
#include "engagement/notifications/UISoftPNPermission.h"

namespace quorvel {
namespace {

const ViewSample Samples[] = {
    {UIType::UISoftPNPermission, "notifications-soft-prompt",
     [](Player& player) {
         UISoftPNPermission::OpenUI();
         player.GetDevice().Wait(0.5f);
     }},
};

} // namespace
} // namespace quorvel
