// The debug panel of local notifications.
#include "engagement/notifications/BaseNotificationManager.h"
#include "engagement/notifications/DeviceNotificationUtils.h"
#include "engagement/notifications/NotificationManager.h"
#include "engine/core/Log.h"
#include "engine/data/Record.h"
#include "engine/text/TextLabel.h"
#include "tools/cheats/CheatPanels.h"

namespace quorvel {

using namespace kit;
using CustomUtils::BaseNotificationManager;
using CustomUtils::DeviceNotificationUtils;

namespace {

std::string YesNo(bool value)
{
    return value ? "True" : "False";
}

} // namespace

std::vector<Piece> CheatNotifV2::Build()
{
    // Captures nothing but the panel's pointer, and each button that uses it takes a copy, because
    // the clicks come after Build has returned.
    const auto status = [this](std::string text) { StatusText2->SetText(std::move(text)); };
    return {Row(PanelButton("BtnSystemPopup", "System popup",
                            [this] {
                                // Asks the system only, through the manager, whose routine outlives the panel: the
                                // notifications' own state stays as it is.
                                if (const auto manager = NotificationManager::Instance())
                                    manager->CheatRequestSystemPermission([label = StatusText2](bool isAllowed) {
                                        // The answer can arrive when the panel is already gone.
                                        // The callback therefore holds the label's own Ref and
                                        // tests it, and does not touch the panel.
                                        if (label)
                                            label->SetText("isallow: " + YesNo(isAllowed));
                                    });
                            }),
                PanelButton("BtnSendNotifications", "Send now",
                            [this] {
                                // Without a manager nothing is sent, and the data text below is
                                // still refreshed.
                                if (const auto manager = BaseNotificationManager::Instance())
                                    manager->DebugSendAllNotifications();
                                RefreshData();
                            })),
            Row(PanelButton("BtnDebugIsPlatformNeedRequest", "Need request",
                            [status] {
                                // The manager's answer is preferred; when there is no manager, the
                                // device is asked directly, so the button gives an answer in both
                                // cases.
                                const auto manager = BaseNotificationManager::Instance();
                                const bool needRequest =
                                    manager ? manager->DebugIsPlatformNeedRequestNotification()
                                            : DeviceNotificationUtils::IsPlatformNeedRequestPermission();
                                // Puts two answers side by side: whether the permission still has
                                // to be requested, and whether the device allows notifications
                                // now.
                                status("IsPlatformNeedRequestNotification: \n" + YesNo(needRequest) +
                                       "device noti: " + YesNo(DeviceNotificationUtils::IsNotificationsAllowed()));
                            }),
                PanelButton("BtnAndroidAPI", "System version",
                            [status] {
                                const std::string text =
                                    "Android API: \n" + DeviceNotificationUtils::DebugAllAndroidVersion();
                                // Logged as well, because the next button that reports a status
                                // replaces the text on the panel.
                                Log::Info(text);
                                status(text);
                            })),
            // Three buttons in a row would be wider than the panel.
            PanelButton("ClearDataButton", "Clear data",
                        [this] {
                            // The reset comes before the refresh, so that the text shows the data
                            // as the reset left it.
                            if (const auto manager = BaseNotificationManager::Instance())
                                manager->DebugResetData();
                            RefreshData();
                        }),
            Body{.into = &StatusText2},
            Scroll{.height = 600,
                   .pieces = {Text{.into = &DataText,
                                   .style = theme::Aligned(theme::OnPaper(theme::TextSize::Caption), Align::Start)} |
                              Width(900)}}};
}

// Shows the manager's data as JSON. It reads the data once per call, so whatever changes the data
// has to call this again for the text to follow, as the send and clear buttons do.
void CheatNotifV2::RefreshData()
{
    const auto manager = BaseNotificationManager::Instance();
    // The manager may exist before it has data; both are checked, since the next line dereferences
    // the data.
    const bool ready = manager && manager->Data();
    DataText->SetText("Data: " + (ready ? ToJson(*manager->Data()) : std::string("none")));
}

} // namespace quorvel
