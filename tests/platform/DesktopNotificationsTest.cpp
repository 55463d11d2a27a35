/*
 * Tests desktop notifications against a test service on a bus of its own: planning, showing,
 * clicking, cancelling and what is kept between runs, then the name and message helpers, and last
 * the separate program that a timer runs. The notification layer moves on when Update is called
 * with a made-up time, while the service records what was shown and closed. The data folder is the
 * shared state: both the layer and the program find the plan in it, and a NotifySocket on that
 * folder tells the program that a game is running.
 */
#include "platform/local/DesktopNotifications.h"

#include "engine/storage/SaveFolder.h"
#include "support/EngineTest.h"
#include "support/NotificationService.h"
#include "support/RunProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::Field;

// Returns what follows the name in the first argument that starts with it, so the name must
// include its equals sign: "--unit=" on "--unit=a" gives "a". A missing option gives an empty
// string.
std::string Option(const std::vector<std::string>& call, std::string_view name)
{
    for (const std::string& argument : call)
        if (argument.starts_with(name))
            return argument.substr(name.size());
    return {};
}

class DesktopNotificationsTest : public EngineTest {
protected:
    void SetUp() override
    {
        if (!service.IsReady())
            GTEST_SKIP() << "no dbus-daemon";
    }

    // Objects made by one test share the folder and the bus address, so a second one finds what
    // the first stored. With false the layer gets no timer programs at all.
    std::unique_ptr<DesktopNotifications> Made(bool withTimers = true)
    {
        return std::make_unique<DesktopNotifications>(DesktopNotifications::Options{
            .dataDir = folder.Path(),
            .busAddress = service.Address(),
            .timers = withTimers ? std::optional(NotificationTimers::Programs{.systemdRun = service.SystemdRun(),
                                                                              .systemctl = service.Systemctl(),
                                                                              .notifier = "/opt/quorvel-notify"})
                                 : std::nullopt});
    }

    /// Lets the bus carry what is under way.
    void Settle(DesktopNotifications& notifications, DateTime now)
    {
        // The layer reads its socket and its bus a few times a second of the clock.
        for (int round = 0; round < 20; ++round) {
            // Twenty rounds carry the given time 5.7 seconds on (19 times 0.3) in about 0.2 real
            // seconds. What is due within that span after the given time is therefore shown as
            // well.
            notifications.Update(now.AddSeconds(0.3 * round));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    NotificationService service;
    const DateTime now{2027, 1, 5, 10};
};

TEST_F(DesktopNotificationsTest, TimersAreMadeAsPlannedAndWhatFallsDueWhileRunningIsShown)
{
    auto notifications = Made();
    EXPECT_EQ(notifications->Permission(), NotificationPermission::NotRequested);
    notifications->RequestPermission();
    EXPECT_EQ(notifications->Permission(), NotificationPermission::RequestPending);
    // The request stays pending until an Update comes round.
    notifications->Update(now);
    EXPECT_EQ(notifications->Permission(), NotificationPermission::Allowed);

    // The texts hold emoji, $HOME, % and {0}, which a shell, a unit file or a formatter could
    // alter if they were ever passed through one.
    const int soon = notifications->Schedule({"🏆 Join Tournament now! 🥇", "Level up", now.AddSeconds(60), "Classic"});
    const int later =
        notifications->Schedule({"Quorvel Ravud Notification", "$HOME 100% {0}", now.AddDays(3), "Classic"});
    EXPECT_NE(soon, later);
    notifications->FlushTimers();

    const auto runs = service.Calls(service.SystemdRun());
    ASSERT_EQ(runs.size(), 2U);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::vector<std::string>& call = runs[i];
        // The commands are expected in the order of scheduling, so the first call belongs to soon.
        const int id = i == 0 ? soon : later;
        EXPECT_THAT(call, testing::IsSupersetOf({"--user", "--"}));
        EXPECT_EQ(Option(call, "--unit="), NotificationTimers::UnitName(folder.Path(), id));
        // What the timer runs names the notification by its id alone: the texts stay in the data folder.
        EXPECT_EQ(std::vector(call.end() - 4, call.end()),
                  (std::vector<std::string>{"/opt/quorvel-notify", "--data-dir", folder.Path().string(),
                                            std::to_string(id)}));
        // The service manager reads the calendar time as it was meant.
        std::string analysed;
        const std::string calendar = Option(call, "--on-calendar=");
        ASSERT_EQ(RunProgram({"systemd-analyze", "calendar", calendar}, &analysed), 0) << calendar;
        EXPECT_THAT(analysed, testing::HasSubstr("Normalized form: " +
                                                 std::string(i == 0 ? "2027-01-05 10:01:00" : "2027-01-08 10:00:00")));
        // The unit's name is the data folder as a path, escaped as the service manager escapes it.
        const std::string unit = Option(call, "--unit=");
        // The last dash is searched for from the end because the escaped path has dashes of its
        // own: "quorvel-notify-tmp-x-5" has a prefix of 15 characters and its last dash at 20,
        // which leaves the five of "tmp-x".
        const std::string middle =
            unit.substr(std::string("quorvel-notify-").size(), unit.rfind('-') - std::string("quorvel-notify-").size());
        std::string unescaped;
        ASSERT_EQ(RunProgram({"systemd-escape", "--unescape", "--path", middle}, &unescaped), 0);
        EXPECT_EQ(Trimmed(unescaped), folder.Path().lexically_normal().string());
    }

    // This reaches 35.7 seconds at most, still short of the 60 at which the first one is due.
    Settle(*notifications, now.AddSeconds(30));
    EXPECT_TRUE(service.Received().empty());
    EXPECT_EQ(notifications->Status(soon), NotificationStatus::Scheduled);
    Settle(*notifications, now.AddSeconds(60));
    ASSERT_THAT(service.Received(),
                ElementsAre(Field(&NotificationService::Shown::title, "🏆 Join Tournament now! 🥇")));
    EXPECT_EQ(notifications->Status(soon), NotificationStatus::Delivered);
    EXPECT_EQ(notifications->Status(later), NotificationStatus::Scheduled);
    // Shown here, its timer is stopped so that it does not show it again.
    notifications->FlushTimers();
    const auto stops = service.Calls(service.Systemctl());
    ASSERT_EQ(stops.size(), 1U);
    EXPECT_EQ(stops[0].back(), NotificationTimers::UnitName(folder.Path(), soon) + ".timer");

    // A click on it reaches the game.
    service.Click(service.Received()[0].serverId);
    // The click comes back over the bus, so OpenedBy can name the notification only after further
    // updates.
    Settle(*notifications, now.AddSeconds(120));
    EXPECT_EQ(notifications->OpenedBy(), soon);

    // Cancelling all stops the timers and takes away what was shown.
    notifications->CancelAll();
    notifications->FlushTimers();
    Settle(*notifications, now.AddSeconds(120));
    EXPECT_THAT(service.ClosedIds(), ElementsAre(service.Received()[0].serverId));
    // The timer of soon was stopped when it was shown, so the last stop must be the one for later.
    EXPECT_EQ(service.Calls(service.Systemctl()).back().back(),
              NotificationTimers::UnitName(folder.Path(), later) + ".timer");
    EXPECT_EQ(notifications->Status(later), NotificationStatus::Unknown);
}

TEST_F(DesktopNotificationsTest, IdsAndWhatWasShownOutliveTheRun)
{
    auto notifications = Made(false);
    const int first = notifications->Schedule({"One", "Text", now.AddSeconds(5), "Classic"});
    const int second = notifications->Schedule({"Two", "Text", now.AddDays(1), "Classic"});
    Settle(*notifications, now.AddSeconds(6));
    ASSERT_EQ(service.Received().size(), 1U);
    // With the first object destroyed before the second is made, only the folder and the service
    // are left to carry the plan over.
    notifications.reset();
    Restart();

    notifications = Made(false);
    EXPECT_EQ(notifications->Status(first), NotificationStatus::Delivered);
    EXPECT_EQ(notifications->Status(second), NotificationStatus::Scheduled);
    // Ids go on after the stored ones. A repeated id would give two notifications the same unit
    // name, since that is made from the folder and the id.
    const int third = notifications->Schedule({"Three", "Text", now.AddDays(2), "Classic"});
    EXPECT_GT(third, second);
    // What an earlier run showed is taken away with the rest.
    notifications->CancelAll();
    // The time goes back to the start, where nothing still planned is due, so the updates merely
    // carry the closing.
    Settle(*notifications, now);
    EXPECT_THAT(service.ClosedIds(), ElementsAre(service.Received()[0].serverId));
}

TEST_F(DesktopNotificationsTest, WithoutAServiceThePlanIsKeptLoggedAndSkipped)
{
    DesktopNotifications notifications({.dataDir = folder.Path(), .withoutBus = true});
    const int id = notifications.Schedule({"One", "Text", now.AddSeconds(5), "Classic"});
    EXPECT_GT(id, 0);
    EXPECT_EQ(notifications.Status(id), NotificationStatus::Scheduled);
    notifications.RequestPermission();
    notifications.Update(now.AddSeconds(6));
    EXPECT_EQ(notifications.Permission(), NotificationPermission::Allowed);
    // With no bus to show it on, a due notification leaves the plan without counting as delivered;
    // the log line is the one trace of it.
    EXPECT_EQ(notifications.Status(id), NotificationStatus::Unknown);
    const auto lines = Logged(Log::Channel::Info);
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) { return line.find("skipped") != line.npos; }));
    EXPECT_TRUE(service.Received().empty());
}

TEST(NotificationTimersTest, UnitNamesEscapeTheFolderAsTheServiceManagerDoes)
{
    struct Case {
        const char* folder;
        const char* name;
    };
    // Slashes turn into dashes, and those at either end are dropped, except that the root alone is
    // "-". A dash at the start of a folder name becomes \x2d, and other bytes are escaped one by
    // one, so the two bytes of ü give \xc3\xbc.
    for (const Case& c : std::vector<Case>{{"/home/ann/.local/share/quorvel", "home-ann-.local-share-quorvel"},
                                           {"/tmp/a b/-x/", "tmp-a\\x20b-\\x2dx"},
                                           {"/", "-"},
                                           {"/srv/ünï", "srv-\\xc3\\xbcn\\xc3\\xaf"}})
        EXPECT_EQ(NotificationTimers::EscapePath(c.folder), c.name) << c.folder;
    // A path of 300 characters does not fit the 255 that a unit name may have, suffix included.
    // The name has to be shortened, yet folders that differ only in their last letter must still
    // get different names.
    const std::string deep = "/" + std::string(300, 'd');
    EXPECT_LE(NotificationTimers::UnitName(deep, 7).size() + std::string(".service").size(), 255U);
    EXPECT_NE(NotificationTimers::UnitName(deep, 7), NotificationTimers::UnitName(deep + "e", 7));
    EXPECT_EQ(NotificationTimers::OnCalendar(DateTime(2027, 1, 8, 9, 30)), "2027-01-08 09:30:00");
}

TEST(NotifySocketTest, OnlyWellFormedMessagesAreTaken)
{
    // A message is a known word, one space and a positive id with nothing after it. "open 5 "
    // fails on its trailing space, "shown 5" on its word, and 99999999999 is beyond a 32-bit
    // integer.
    for (const char* bad : {"", "due", "due ", "due x", "due 0", "due -3", "open 5 ", "shown 5", "due 99999999999"})
        EXPECT_FALSE(NotifySocket::Parse(bad)) << bad;
    EXPECT_EQ(NotifySocket::Parse("open 12")->id, 12);
    EXPECT_EQ(NotifySocket::Parse("due 3")->kind, NotifySocket::Message::Kind::Due);
}

/// The program that a timer runs, on a data folder that no game holds.
class NotifyProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!service.IsReady())
            GTEST_SKIP() << "no dbus-daemon";
        DesktopNotificationState state;
        state.NextId = 3;
        state.Planned = {{.Id = 2,
                          .Title = "🎁 Zazaderazo Dova started! 🎁",
                          .Text = "Level up and get extra rewards!",
                          .FireTime = "2027-01-05 10:00:00"}};
        // The SaveFolder ends with this function, which leaves the folder free for the program to
        // open.
        SaveFolder saves(data.Path());
        ASSERT_TRUE(saves.Commit({{DesktopNotificationState::FileName, ToJson(state)}}));
    }

    std::vector<std::string> Command(int id) const
    {
        // The program is looked for beside the test's own executable, so the working directory
        // does not matter.
        return {(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quorvel-notify").string(),
                "--data-dir", data.Path().string(), std::to_string(id)};
    }
    std::vector<std::string> Bus() const { return {"DBUS_SESSION_BUS_ADDRESS=" + service.Address()}; }

    // Opens the folder anew for each read and lets go of it on return, so that polling does not
    // keep the program out for long.
    DesktopNotificationState Stored() const
    {
        DesktopNotificationState state;
        SaveFolder saves(data.Path());
        saves.Read(DesktopNotificationState::FileName, [&](std::string_view bytes) {
            state = *FromJson<DesktopNotificationState>(bytes);
            return true;
        });
        return state;
    }

    NotificationService service;
    TempFolder data;
};

TEST_F(NotifyProgramTest, ShowsWhatIsDueAndHandsAClickToTheRunningGame)
{
    std::atomic<pid_t> child = 0;
    std::atomic<int> status = -1;
    // RunProgram returns when the program ends, and that takes a click, so it runs on a thread of
    // its own. The process id is passed out for the cleanup below.
    std::thread program([&] { status = RunProgram(Command(2), nullptr, Bus(), &child); });
    // A check that fails before the click below ends the program, which would wait for it for ever.
    struct Ending {
        std::thread& program;
        std::atomic<pid_t>& child;
        // Declared after the thread, this object is destroyed first. A std::thread that is still
        // joinable when destroyed would terminate the whole test run.
        ~Ending()
        {
            if (!program.joinable())
                return;
            // The id is zero until the program has started, and kill with zero would signal the
            // test's own process group.
            while (child == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            kill(child, SIGTERM);
            program.join();
        }
    } ending{program, child};
    // Generous, for a machine busy with other work: the program and the service start on their own.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (service.Received().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(service.Received().size(), 1U);
    EXPECT_EQ(service.Received()[0].body, "Level up and get extra rewards!");
    // The service's id is kept for the game, and the folder is free again.
    DesktopNotificationState stored = Stored();
    // The service hears of the notification before the program has stored the id it was given, so
    // this polls up to the same deadline.
    while (stored.Shown.empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stored = Stored();
    }
    EXPECT_TRUE(stored.Planned.empty());
    ASSERT_EQ(stored.Shown.size(), 1U);
    EXPECT_EQ(stored.Shown[0].ServerId, service.Received()[0].serverId);

    // A game starts meanwhile; the click goes to it.
    NotifySocket game(data.Path());
    // The socket above is opened only now. Had it been there from the start, the program would
    // have sent it a Due message instead of showing the notification.
    service.Click(service.Received()[0].serverId);
    // The join comes before the status is read, because the thread sets it last; it also leaves
    // the cleanup nothing to do.
    program.join();
    EXPECT_EQ(status, 0);
    std::vector<NotifySocket::Message> messages;
    for (int round = 0; round < 100 && messages.empty(); ++round) {
        messages = game.Take();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].kind, NotifySocket::Message::Kind::Open);
    EXPECT_EQ(messages[0].id, 2);
}

TEST_F(NotifyProgramTest, ARunningGameShowsItselfAndACancelledOneIsNotShown)
{
    {
        NotifySocket game(data.Path());
        EXPECT_EQ(RunProgram(Command(2), nullptr, Bus()), 0);
        // The program has already ended, so its message is waiting and one Take is enough.
        const std::vector<NotifySocket::Message> messages = game.Take();
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_EQ(messages[0].kind, NotifySocket::Message::Kind::Due);
    }
    // The socket is gone by now, so these runs find no game. Id 9 is not in the plan, which counts
    // as cancelled and is no error, while 0 is not a valid id and makes the program fail.
    EXPECT_EQ(RunProgram(Command(9), nullptr, Bus()), 0);
    EXPECT_NE(RunProgram(Command(0), nullptr, Bus()), 0);
    EXPECT_TRUE(service.Received().empty());
}

} // namespace
} // namespace quorvel
