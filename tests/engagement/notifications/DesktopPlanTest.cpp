/*
 * Runs the game against a private notification bus and recorded service manager calls, and checks
 * that the week's plan, the timers and the shown notifications agree. Planned reads what the game
 * means to send, while LiveTimers rebuilds from the recorded calls what is still scheduled.
 * Virtual time is moved across the daily slots to make notifications fall due. Timer work is
 * flushed before the recorded calls are read.
 */
#include "engagement/notifications/NotificationManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "game/GameSettings.h"
#include "game/ports/TournamentPort.h"
#include "platform/Platform.h"
#include "platform/local/DesktopNotifications.h"
#include "support/NotificationService.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/driver/Player.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>
#include <thread>

namespace quorvel {
namespace {

struct ThursdayTournament : TournamentPort, Lifetime {
    // Date() drops the time of day, so any hour of 7 January, the Thursday of the planned week, is
    // accepted.
    bool CanPushNotif(DateTime date) const override { return date.Date() == DateTime(2027, 1, 7); }
};

// Returns the text after the first argument that begins with name, so name has to include the
// equals sign: "--unit=" on "--unit=abc" gives "abc". A missing option and one with no value both
// give an empty string.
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
    // The clock starts two minutes before the 9:30 slot, so a test can set up its plan first and
    // then reach the slot with a short wait. The start time and the seed are fixed to keep runs
    // repeatable.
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
        // The constructor has already built the device by now; skipping here keeps the test body
        // from running.
        if (!service.IsReady())
            GTEST_SKIP() << "no dbus-daemon";
    }

    static void FlushTimers()
    {
        // The cast relies on the device having installed the DesktopNotifications made in the
        // constructor. With another kind of notifications it would give null, which is
        // dereferenced at once.
        std::dynamic_pointer_cast<DesktopNotifications>(Platform().notifications)->FlushTimers();
    }

    /// The fire time of every timer made and not stopped since, by unit.
    std::map<std::string, std::string> LiveTimers() const
    {
        std::map<std::string, std::string> live;
        for (const auto& call : service.Calls(service.SystemdRun()))
            live[Option(call, "--unit=")] = Option(call, "--on-calendar=");
        // Each systemctl call is taken as a stop whose last argument is the unit with ".timer"
        // after it. Stops are applied after all starts, whatever their real order, so a unit name
        // that was stopped and then used again would wrongly count as gone. This works as long as
        // every plan uses fresh names.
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
        // Names and times come from the same NotificationTimers functions that the game's side
        // offers, so comparing with LiveTimers shows that the two agree, not that the format is
        // right. ExpectTimersReadAsPlanned checks the format with systemd's own tools.
        for (const auto& sent : NotificationManager::Instance()->Data()->NotificationSents)
            planned[NotificationTimers::UnitName(folder.Path(), sent.Id)] =
                NotificationTimers::OnCalendar(sent.Data.GetDateTime());
        return planned;
    }

    /// Each planned notification's timer as the service manager reads it: its calendar time is the notification's
    /// on the local clock, and its name is the data folder as an escaped path, then the notification's id.
    void ExpectTimersReadAsPlanned() const
    {
        // Kept in a local because the iterator found below points into it.
        const auto runs = service.Calls(service.SystemdRun());
        constexpr std::string_view prefix = "quorvel-notify-";
        for (const auto& sent : NotificationManager::Instance()->Data()->NotificationSents) {
            SCOPED_TRACE(sent.Data.NotiID);
            // The leading dash keeps id 2 from matching a unit that ends in "-12".
            const std::string suffix = "-" + std::to_string(sent.Id);
            const auto call = std::ranges::find_if(
                runs, [&](const std::vector<std::string>& run) { return Option(run, "--unit=").ends_with(suffix); });
            // A failed ASSERT leaves this helper but not the test that called it, which goes on
            // with its next line.
            ASSERT_NE(call, runs.end()) << "no timer for " << sent.Id;
            const DateTime at = sent.Data.GetDateTime();
            std::string analysed;
            const std::string calendar = Option(*call, "--on-calendar=");
            ASSERT_EQ(RunProgram({"systemd-analyze", "calendar", calendar}, &analysed), 0) << calendar;
            // The time is padded to fixed widths with zero seconds, as in "2027-01-06 09:30:00",
            // to match the normalized form that systemd prints.
            EXPECT_THAT(analysed,
                        testing::HasSubstr(fmt::format("Normalized form: {:04}-{:02}-{:02} {:02}:{:02}:00", at.Year(),
                                                       at.Month(), at.Day(), at.Hour(), at.Minute())));
            const std::string unit = Option(*call, "--unit=");
            ASSERT_TRUE(unit.starts_with(prefix)) << unit;
            std::string unescaped;
            // Cutting off the prefix and the "-id" ending leaves the escaped folder. For
            // "quorvel-notify-tmp-x-7" that is "tmp-x", which unescapes to "/tmp/x".
            ASSERT_EQ(RunProgram({"systemd-escape", "--unescape", "--path",
                                  unit.substr(prefix.size(), unit.size() - prefix.size() - suffix.size())},
                                 &unescaped),
                      0)
                << unit;
            // The program's output ends in a line break, hence the trimming.
            EXPECT_EQ(Trimmed(unescaped), folder.Path().lexically_normal().string()) << unit;
        }
    }

    // Members are built in this order and destroyed in reverse. The device's options use the bus
    // address and the folder, so both have to be declared before the device, and the player after
    // it.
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
    ExpectTimersReadAsPlanned();

    // Carries the clock from just after 9:28 past 9:30, so exactly one notification falls due.
    device.Wait(120);
    const auto received = service.Received();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].title, GameSettings::NOTIFICATION_TITLE);
    // A remaining "{0}" would mean that the text was shown without its value filled in.
    EXPECT_EQ(received[0].body.find("{0}"), std::string::npos);
    FlushTimers();
    // The shown notification's timer is stopped, which leaves 16 - 1 = 15.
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
    // Fresh unit names keep a stop meant for the old plan from hitting a new timer, and LiveTimers
    // depends on this too.
    for (const auto& [unit, calendar] : replanned)
        EXPECT_FALSE(planned.contains(unit)) << unit;
    ExpectTimersReadAsPlanned();
}

TEST_F(DesktopPlanTest, EachThatFallsDueWhileRunningIsShownOnce)
{
    device.Wait(3);
    Port<NotificationPort>().CheckRequestPermissions(true);
    player.Tap("OK");
    device.Wait(2);
    // A copy, so the count compared at the end is that of the plan as first made, even if the
    // manager's list changes meanwhile.
    const auto sents = NotificationManager::Instance()->Data()->NotificationSents;
    std::vector<std::string> today;
    for (const auto& sent : sents)
        if (sent.Data.GetDateTime().Date() == DateTime(2027, 1, 5))
            today.push_back(sent.Data.NotiID);
    ASSERT_EQ(today.size(), 2U) << "9:30 and 20:30";

    // Through the morning's and the evening's slot, the game running all along.
    device.Wait(120);
    ASSERT_EQ(service.Received().size(), 1U);
    // Lands one minute before the evening slot rather than past it, so that 20:30 is crossed while
    // the game runs. From 9:30:05, for example, the skip is 10:58:55.
    Clock::Skip(DateTime(2027, 1, 5, 20, 29) - Time::Now());
    device.Wait(120);
    ASSERT_EQ(Time::Now().Date(), DateTime(2027, 1, 5));
    const auto received = service.Received();
    ASSERT_EQ(received.size(), 2U);
    for (const auto& shown : received) {
        EXPECT_EQ(shown.title, GameSettings::NOTIFICATION_TITLE);
        EXPECT_EQ(shown.body.find("{0}"), std::string::npos);
    }
    // Shown here, their timers are stopped; the rest of the week is left as planned.
    FlushTimers();
    EXPECT_EQ(LiveTimers().size(), sents.size() - 2);
    // Another minute gives a repeated notification the time to appear before the count is checked
    // again.
    device.Wait(60);
    EXPECT_EQ(service.Received().size(), 2U) << "none is shown twice";
}

} // namespace
} // namespace quorvel
