#include "engagement/notifications/NotificationManager.h"
#include "engine/core/Time.h"
#include "game/GameSettings.h"
#include "game/ports/TournamentPort.h"
#include "platform/Platform.h"
#include "platform/local/DesktopNotifications.h"
#include "support/NotificationService.h"
#include "support/TempFolder.h"
#include "support/driver/Player.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

namespace quorvel {
namespace {

struct ThursdayTournament : TournamentPort, Lifetime {
    bool CanPushNotif(DateTime date) const override { return date.Date() == DateTime(2027, 1, 7); }
};

std::string Option(const std::vector<std::string>& call, std::string_view name)
{
    for (const std::string& argument : call)
        if (argument.starts_with(name))
            return argument.substr(name.size());
    return {};
}

/// The whole game on the desktop's notifications, with the test's own bus and stand-ins for the service manager.
class DesktopPlanTest : public ::testing::Test {
protected:
    DesktopPlanTest()
        : device({.engine = {.dataDir = folder.Path(),
                             .screenSize = {540, 960},
                             .virtualNow = DateTime(2027, 1, 5, 9, 28),
                             .seed = 1},
                  .notifications = [this] {
                      return std::make_shared<DesktopNotifications>(DesktopNotifications::Options{
                          .dataDir = folder.Path(),
                          .busAddress = service.Address(),
                          .timers = NotificationTimers::Programs{.systemdRun = service.SystemdRun(),
                                                                 .systemctl = service.Systemctl(),
                                                                 .notifier = "/opt/quorvel-notify"}});
                  }})
    {}

    void SetUp() override
    {
        if (!service.IsReady())
            GTEST_SKIP() << "no dbus-daemon";
    }

    static void FlushTimers()
    {
        std::dynamic_pointer_cast<DesktopNotifications>(Platform().notifications)->FlushTimers();
    }

    /// The fire time of every timer made and not stopped since, by unit.
    std::map<std::string, std::string> LiveTimers() const
    {
        std::map<std::string, std::string> live;
        for (const auto& call : service.Calls(service.SystemdRun()))
            live[Option(call, "--unit=")] = Option(call, "--on-calendar=");
        for (const auto& call : service.Calls(service.Systemctl())) {
            std::string unit = call.back();
            live.erase(unit.substr(0, unit.size() - std::string(".timer").size()));
        }
        return live;
    }

    /// What the plan holds, as the timers name them.
    std::map<std::string, std::string> Planned() const
    {
        std::map<std::string, std::string> planned;
        for (const auto& sent : NotificationManager::Instance()->Data()->NotificationSents)
            planned[NotificationTimers::UnitName(folder.Path(), sent.Id)] =
                NotificationTimers::OnCalendar(sent.Data.GetDateTime());
        return planned;
    }

    NotificationService service;
    TempFolder folder;
    Device device;
    Player player{device};
};

TEST_F(DesktopPlanTest, TheWeekIsPlannedAsTimersAndWhatFallsDueWhileRunningIsShown)
{
    device.Wait(3);
    Port<NotificationPort>().CheckRequestPermissions(true);
    player.Tap("OK");
    device.Wait(2);
    FlushTimers();
    // Tuesday 20:30 and 9:30, and the six days after.
    const auto planned = Planned();
    EXPECT_EQ(planned.size(), 16U);
    EXPECT_EQ(LiveTimers(), planned);

    device.Wait(120);
    const auto received = service.Received();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].title, GameSettings::NOTIFICATION_TITLE);
    EXPECT_EQ(received[0].body.find("{0}"), std::string::npos);
    FlushTimers();
    EXPECT_EQ(LiveTimers().size(), 15U);

    // A tournament that is now to start on Thursday brings a new plan: the old timers are stopped, and what was
    // shown is taken away.
    ThursdayTournament tournament;
    Bind<TournamentPort>(tournament);
    device.Wait(6);
    FlushTimers();
    EXPECT_THAT(service.ClosedIds(), testing::ElementsAre(received[0].serverId));
    const auto replanned = Planned();
    EXPECT_EQ(LiveTimers(), replanned);
    EXPECT_EQ(replanned.size(), 16U);
    const auto& sents = NotificationManager::Instance()->Data()->NotificationSents;
    EXPECT_TRUE(std::ranges::any_of(sents, [](const auto& sent) {
        return sent.Data.NotiID == "tournament_start" && sent.Data.GetDateTime() == DateTime(2027, 1, 7, 9, 30);
    }));
    for (const auto& [unit, calendar] : replanned)
        EXPECT_FALSE(planned.contains(unit)) << unit;
}

} // namespace
} // namespace quorvel
