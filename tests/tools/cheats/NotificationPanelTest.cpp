#include "platform/Platform.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "tools/cheats/CheatTool.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {
namespace {

/// A system that keeps the permission pending until the test answers it.
class SlowSystem final : public Notifications {
public:
    NotificationPermission Permission() const override { return permission; }
    void RequestPermission() override { permission = NotificationPermission::RequestPending; }

    NotificationPermission permission = NotificationPermission::NotRequested;
};

/// The notifications panel of the debug tool, over the home screen of the whole game.
class NotificationPanel : public GameTest {
protected:
    NotificationPanel()
    {
        device.Wait(5);
        Settle(player);
        Platform().notifications = system;
        RegisterView<CheatTool>(UIType::CheatTool);
        UIWrapper::OpenUI(UIType::CheatTool);
        player.Tap("BtnNotifV2");
    }

    std::shared_ptr<SlowSystem> system = std::make_shared<SlowSystem>();
};

TEST_F(NotificationPanel, TheSystemsAnswerIsShownThoughThePanelClosedWhileItWaited)
{
    player.Tap("BtnSystemPopup");
    device.Wait(0.5f);
    EXPECT_EQ(system->permission, NotificationPermission::RequestPending);
    // The request is the notification manager's, and goes on without the panel.
    player.Tap("Close");
    system->permission = NotificationPermission::Allowed;
    device.Wait(0.5f);
    player.Tap("BtnNotifV2");
    player.Expect("isallow: True");
}

} // namespace
} // namespace quorvel
