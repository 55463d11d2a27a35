/*
 * Runs the notification planner on a simulated device whose notification system is a recorder,
 * then compares what reached the recorder with what the manager keeps in its own record. The
 * fixtures differ in the clock they start at and in the system's level, which decides whether a
 * plan is made at once or waits for consent. Tests change the recorder's answers, the event ports
 * or the cloud's title data, let game time pass, and read the new plan. Most checks need that wait
 * first, because the planner and the permission answer move on with the device's clock.
 */
#include "backend/cloud/GameWrapper.h"
#include "engagement/notifications/NotificationManager.h"
#include "engagement/notifications/UISoftPNPermission.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Saves.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/TournamentPort.h"
#include "game/ports/WordRacePort.h"
#include "platform/Notifications.h"
#include "support/TempFolder.h"
#include "support/driver/Player.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// A phone's notifications, as the tests need them: it records what is planned and answers a request as told.
class RecordingNotifications : public Notifications {
public:
    // Pairs a notification with the id that Schedule returned for it, which is the id Status is
    // later asked about.
    struct Entry {
        int id;
        PlannedNotification notification;
    };

    /// The system's level; from 33 on, posting asks for consent.
    int level = -1;
    // What a pending request turns into at the next Update. Set to RequestPending, it makes a
    // request that is never answered.
    NotificationPermission answer = NotificationPermission::Allowed;
    NotificationPermission permission = NotificationPermission::NotRequested;
    int requests = 0;
    // Tells a new plan from an untouched one even when both hold the same notifications.
    int clears = 0;
    // In the order they were scheduled, and only since the last CancelAll.
    std::vector<Entry> planned;
    // Filled by hand by a test. CancelAll leaves it alone, so a delivery can still be reported
    // after the plan was cleared.
    std::set<int> delivered;

    int Schedule(const PlannedNotification& notification) override
    {
        planned.push_back({nextId, notification});
        return nextId++;
    }
    // An id that is not in the delivered set counts as scheduled, even if it was cancelled or
    // never given out.
    NotificationStatus Status(int id) const override
    {
        return delivered.contains(id) ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    }
    void CancelAll() override
    {
        ++clears;
        planned.clear();
    }
    NotificationPermission Permission() const override { return permission; }
    // Gives no answer itself. The request stays pending until Update runs, so callers go through
    // the same in-between state as on a phone.
    void RequestPermission() override
    {
        ++requests;
        permission = NotificationPermission::RequestPending;
    }
    // Changes the permission only while a request is pending, so a value that a test sets directly
    // stays as it is.
    void Update(DateTime) override
    {
        if (permission == NotificationPermission::RequestPending)
            permission = answer;
    }
    // A negative level means that no version is known, which is the default for the tests that
    // need no consent. Otherwise SDK_INT is the single field filled in.
    std::optional<SystemVersionFields> SystemVersion() const override
    {
        if (level < 0)
            return std::nullopt;
        SystemVersionFields fields;
        fields.numbers["SDK_INT"] = level;
        return fields;
    }

private:
    // Not reset by CancelAll, so an id from an old plan never comes back for another notification.
    int nextId = 100;
};

/// The starts of two events, by local date.
struct EventStarts : Lifetime {
    // Entries must be whole dates. On drops the time of day from its argument, so an entry with a
    // time in it would never match.
    std::set<DateTime> days;
    bool On(DateTime date) const { return days.contains(date.Date()); }
};
// The port and its dates are one object, so a test can bind it and choose the starts through days.
struct TournamentStarts : TournamentPort, EventStarts {
    bool CanPushNotif(DateTime date) const override { return On(date); }
};
struct RaceStarts : WordRacePort, EventStarts {
    bool CanPushNotif(DateTime date) const override { return On(date); }
};

// Holds a device with a fixed clock and seed on a folder of its own, so that each test starts
// without saves and gets the same plan every run.
class NotificationPlanTest : public ::testing::Test {
protected:
    // The default clock is a Tuesday at 21:00, after that day's last slot at 20:30. The function
    // given to the device holds a copy of the shared pointer, so each call hands out the same
    // recorder, and its counts and permission outlast a relaunch.
    explicit NotificationPlanTest(DateTime now = DateTime(2027, 1, 5, 21), int level = -1)
        : system(Made(level)),
          device({.engine = {.dataDir = folder.Path(), .screenSize = {540, 960}, .virtualNow = now, .seed = 1},
                  .notifications = [system = system] { return system; }})
    {}

    // Sets the level before the device is built, so the first start already sees it.
    static std::shared_ptr<RecordingNotifications> Made(int level)
    {
        auto made = std::make_shared<RecordingNotifications>();
        made->level = level;
        return made;
    }

    // Looked up at each call, so no test keeps a reference to the manager across a relaunch.
    static NotificationManager& Manager() { return *NotificationManager::Instance(); }

    // Reads the manager's record, in its order, while PerDay counts what reached the system. The
    // recorder's entries are told apart by title and text, so ids have to come from here.
    std::vector<std::string> PlannedIds() const
    {
        std::vector<std::string> ids;
        for (const auto& sent : Manager().Data()->NotificationSents)
            ids.push_back(sent.Data.NotiID);
        return ids;
    }

    /// How many are planned on each date, by day of the month.
    std::map<int, int> PerDay() const
    {
        // The day of the month is enough as a key, because the plans counted here stay within one
        // January.
        std::map<int, int> days;
        for (const auto& entry : system->planned)
            ++days[entry.notification.fireTime.Day()];
        return days;
    }

    // The order of these members matters: the device is built from the folder's path and the
    // recorder, and the player from the device. Destruction runs the other way, so the folder
    // outlives the device that writes to it.
    TempFolder folder;
    std::shared_ptr<RecordingNotifications> system;
    Device device;
    Player player{device};
    Lifetime owner;
};

TEST_F(NotificationPlanTest, ATuesdayNightPlansTheWeekOfRemindersInTheirCycle)
{
    device.Wait(3);
    // Tuesday's slots have passed; Sunday and Saturday have three, the other days two.
    EXPECT_EQ(system->planned.size(), 14U);
    // Counted from Wednesday the 6th to Monday the 11th: 2 + 2 + 2 + 3 + 3 + 2 makes the 14.
    EXPECT_THAT(PerDay(), ElementsAre(std::pair(6, 2), std::pair(7, 2), std::pair(8, 2), std::pair(9, 3),
                                      std::pair(10, 3), std::pair(11, 2)));
    const std::vector<std::string> ids = PlannedIds();
    ASSERT_EQ(ids.size(), 14U);
    // The three kinds take turns over the whole plan and do not start again each day. Entry 2 is a
    // normal one on Wednesday, entry 3 a puzzle on Thursday, and the last, entry 13, a reward,
    // since 13 % 3 is 1.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const char* kind = std::array{"daily_puzzle_", "daily_reward_", "daily_normal_"}[i % 3];
        EXPECT_TRUE(ids[i].starts_with(kind)) << i << ": " << ids[i];
    }
    for (const auto& entry : system->planned) {
        EXPECT_EQ(entry.notification.title, GameSettings::NOTIFICATION_TITLE);
        EXPECT_EQ(entry.notification.channel, "Classic");
        // A leftover placeholder would mean that a text was planned without its value filled in.
        EXPECT_EQ(entry.notification.text.find("{0}"), std::string::npos);
        // Minutes since midnight, so one number covers hour and minute: 9:30 is 570, 15:30 is 930
        // and 20:30 is 1230.
        const int minutes = entry.notification.fireTime.Hour() * 60 + entry.notification.fireTime.Minute();
        EXPECT_THAT((std::set{9 * 60 + 30, 15 * 60 + 30, 20 * 60 + 30}), testing::Contains(minutes));
    }
    // The record holds the plan, saved with the fire times on the local clock.
    EXPECT_EQ(Manager().Data()->NotificationSents.front().Data.GetDateTime(), DateTime(2027, 1, 6, 9, 30));
}

TEST_F(NotificationPlanTest, EventsGoFirstInPriorityOrderAndAChangeOfThemPlansAgain)
{
    device.Wait(3);
    // Read after the first plan, so that only a plan made because of the events can raise it.
    const int clearsBefore = system->clears;
    TournamentStarts tournament;
    RaceStarts race;
    // Both events start on the same Thursday, which makes them compete for one slot and shows
    // their priority.
    tournament.days = race.days = {DateTime(2027, 1, 7)};
    Bind<TournamentPort>(tournament);
    Bind<WordRacePort>(race);
    // The events' answers are compared every five seconds.
    device.Wait(6);
    EXPECT_GT(system->clears, clearsBefore);
    std::vector<std::pair<std::string, int>> thursday;
    for (const auto& sent : Manager().Data()->NotificationSents)
        if (sent.Data.GetDateTime().Day() == 7)
            thursday.emplace_back(sent.Data.NotiID, sent.Data.GetDateTime().Hour());
    using Slot = std::pair<std::string, int>;
    // Thursday has two slots but gets three entries. Both events go to the first one, at 9:30,
    // with the word race ahead of the tournament, and the 20:30 slot is left to a daily reminder.
    ASSERT_EQ(thursday.size(), 3U);
    EXPECT_EQ(thursday[0], Slot("word_race_start", 9));
    EXPECT_EQ(thursday[1], Slot("tournament_start", 9));
    EXPECT_TRUE(thursday[2].first.starts_with("daily_")) << thursday[2].first;
    EXPECT_EQ(thursday[2].second, 20);
    // Found by its title, because what is handed to the system is compared here and not the
    // manager's record.
    const auto tournamentText = std::ranges::find_if(
        system->planned, [](const auto& entry) { return entry.notification.title == "🏆 Join Tournament now! 🥇"; });
    ASSERT_NE(tournamentText, system->planned.end());
    EXPECT_EQ(tournamentText->notification.text, "Level up and beat others in a worldwide tournament.");
}

TEST_F(NotificationPlanTest, OnlyASoundConfigurationIsCachedAndADayWithoutSlotsGetsNothing)
{
    device.Wait(3);
    auto& titleData = GameWrapper::Instance()->ResultTitleDataFromCloud;
    // Sunday to Saturday, with Wednesday empty and Thursday's only slot unreadable; no events.
    titleData[NotificationSettings::NotiBackendProd] =
        R"({"SessionSend":3,"Schedules":["1-0930","1-9:30","1-9:30","","1-25:00","1-9:30"],"Contents":[]})";
    // The place in the list is the weekday, with Sunday at 0. Entry 5 is thus Friday the 8th,
    // entry 0 Sunday the 10th and entry 1 Monday the 11th, while Tuesday's 9:30 has already
    // passed. The forms 0930 and 9:30 read as the same time.
    Manager().CheckCloudConfig();
    device.Wait(1);
    EXPECT_EQ(Manager().Config.SessionSend, 3);
    // Thursday's slot reads as none, and Saturday is missing from the list.
    EXPECT_THAT(PerDay(), ElementsAre(std::pair(8, 1), std::pair(10, 1), std::pair(11, 1)));

    // Reads the stored text afresh at each call, and gives an empty one if the read hands over no
    // bytes.
    const auto cached = [] {
        std::string text;
        Saves::Read(NotificationSettings::ConfigCachePath, [&](std::string_view bytes) {
            text = bytes;
            return true;
        });
        return text;
    };
    // Kept whole, so that the later comparison would notice even a partial overwrite by the broken
    // text.
    const std::string sound = cached();
    EXPECT_THAT(sound, testing::HasSubstr(R"("SessionSend":3)"));
    // A text that does not read is neither cached nor used, and throws nowhere.
    titleData[NotificationSettings::NotiBackendProd] = R"({"SessionSend":)";
    Manager().CheckCloudConfig();
    device.Wait(1);
    EXPECT_EQ(Manager().Config.SessionSend, 3);
    EXPECT_EQ(cached(), sound);

    // Without a schedule, nothing is planned, and nothing fails.
    GameWrapper::Instance()->ResultTitleDataFromCloud[NotificationSettings::NotiBackendProd] = R"({"SessionSend":5})";
    // Unlike the broken text, this one parses, so it does replace the configuration. The old plan
    // has to be cleared although nothing takes its place.
    Manager().CheckCloudConfig();
    device.Wait(1);
    EXPECT_TRUE(system->planned.empty());
}

// Slots are parsed and written back, so one expected text covers both what is accepted and the
// form it is brought into.
TEST(NotificationConfigTest, SlotsReadAndWriteAsTheTitleDataHasThem)
{
    struct Case {
        std::string text;
        std::string written;
    };
    // Blanks and empty items are skipped, and hour and minute may be joined by another character
    // or, with four digits, by none: 1-2359 becomes 1-23:59. An item is dropped if its leading
    // number is missing or unreadable, if it has no time, if the hour is 24, or if it has three
    // digits without a separator, as in 2-930.
    for (const Case& c : std::vector<Case>{{"2-09:30,2-20:30", "2-09:30,2-20:30"},
                                           {" 3 - 9:05 ,, 1-2359", "3-09:05,1-23:59"},
                                           {"2-9h30", "2-09:30"},
                                           {"x-09:30,2-,2-24:00,-1:00,2-930", ""},
                                           {"", ""}})
        EXPECT_EQ(NotificationConfig::WriteSlots(NotificationConfig::ParseSlots(c.text)), c.written) << c.text;

    const NotificationConfig config = NotificationSettings::DefaultConfig();
    const std::optional<NotificationConfig> again = NotificationConfig::Parse(config.ToJson());
    // Stops the test here if parsing failed, since the next line reads the value.
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ToJson(), config.ToJson());
    EXPECT_EQ(config.GetPriority("team_tournament_start"), 4);
    // An unknown id gets -1 and counts as disabled, so asking about one needs no check beforehand.
    EXPECT_EQ(config.GetPriority("unknown"), -1);
    EXPECT_FALSE(config.IsEnable("unknown"));
    // The index counts from 0 and the id from 1, so index 9 ends in 10. A kind outside the
    // enumeration, such as 7, falls back to the normal one.
    EXPECT_EQ(NotificationSettings::DailyNotiID(DailyNotiType::DAILY_REWARD, 0), "daily_reward_1");
    EXPECT_EQ(NotificationSettings::DailyNotiID(static_cast<DailyNotiType>(7), 9), "daily_normal_10");
    EXPECT_FALSE(NotificationConfig::Parse("{"));
}

// Starts at level 33, where consent is needed, at ten in the morning. One of Tuesday's slots is
// still ahead, so a full plan has one entry more than the 14 of the evening start.
class NotificationPermissionTest : public NotificationPlanTest {
protected:
    NotificationPermissionTest() : NotificationPlanTest(DateTime(2027, 1, 5, 10), 33) {}

    // Launches on the same folder and recorder, so the saved countdown and the system's permission
    // carry over. Each call counts as one start.
    void Relaunch()
    {
        device.Launch();
        device.Wait(3);
    }
};

TEST_F(NotificationPermissionTest, TheSoftPromptComesFirstAndComesBackAfterFiveStarts)
{
    device.Wait(3);
    // A system that asks: nothing until the game core forces the check past level 11.
    EXPECT_EQ(system->requests, 0);
    EXPECT_TRUE(system->planned.empty());
    EXPECT_FALSE(Port<NotificationPort>().IsFirstSoftPNShown());
    std::vector<int> shown;
    // Added before the forced check, because the event comes while the prompt is being shown.
    GameE().Tracking_SOFT_PN_SHOW.Add(owner, [&](int level) { shown.push_back(level); });
    Port<NotificationPort>().CheckRequestPermissions(true);
    player.Expect("Remind me");
    EXPECT_EQ(shown.size(), 1U);
    player.Tap("Later");
    player.ExpectNo("Remind me");
    // A refusal must also end the prompt's entry in the popup queue, not just hide the screen.
    EXPECT_FALSE(SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::SoftPNPermission));
    EXPECT_EQ(system->requests, 0);
    // Set by the refusal. The next four starts stay silent and the fifth brings the prompt back.
    EXPECT_EQ(Manager().Data()->SoftPNSessionCount, 5);
    EXPECT_FALSE(Manager().Data()->IsSoftPNAllowed);

    for (int start = 1; start <= 4; ++start) {
        Relaunch();
        player.ExpectNo("Remind me");
    }
    Relaunch();
    player.Expect("Remind me");
    std::vector<std::pair<int, int>> permissions;
    // Added after the last relaunch, so it holds only what the answer to this prompt causes.
    GameE().Tracking_PN_PERMISSION.Add(
        owner, [&](int, int allowed, int changes) { permissions.emplace_back(allowed, changes); });
    player.Tap("OK");
    // Gives the recorder's Update time to turn the pending request into its answer.
    device.Wait(2);
    EXPECT_EQ(system->requests, 1);
    EXPECT_TRUE(Manager().Data()->IsSoftPNAllowed);
    EXPECT_TRUE(Manager().Data()->IsSystemPNAllowed);
    EXPECT_THAT(permissions, ElementsAre(std::pair(1, 1)));
    // Ten in the morning: today's 9:30 has passed, 20:30 remains.
    EXPECT_EQ(system->planned.size(), 15U);
}

TEST_F(NotificationPermissionTest, ThePromptsBoardZoomsInFromATenthAndOutAgainWhileTheScreenGoesAtOnce)
{
    device.Wait(3);
    // Opened directly and not through the permission check, so only the screen's own behaviour is
    // tested.
    UISoftPNPermission::OpenUI();
    const Ref<SceneObject> board = UISoftPNPermission::GetUI()->Object().Find("Card");
    ASSERT_TRUE(board);
    // A single step is enough to see the start of the zoom, before the board has grown to half its
    // size.
    device.Step();
    EXPECT_LT(board->LocalScale().x, 0.5f);
    device.Wait(0.4f);
    EXPECT_FLOAT_EQ(board->LocalScale().x, 1);

    // Closing hands the zoom out to a separate object of this name. It is searched for again each
    // time because it exists only while that zoom runs.
    const auto lookalike = [] { return Scene::Root().Find("Lookalike"); };
    // Kept from before the closing, to show at the end that the very same object is still there.
    const Ref<SceneObject> screen = UISoftPNPermission::GetUI()->Object();
    UIWrapper::GetUI<UIViewBase>(UIType::UISoftPNPermission)->CloseView(true);
    EXPECT_FALSE(UISoftPNPermission::GetUI()->Object().IsActiveSelf()) << "it takes no second answer";
    ASSERT_TRUE(lookalike());
    device.Wait(0.2f);
    ASSERT_TRUE(lookalike());
    EXPECT_LT(lookalike()->LocalScale().x, 0.9f);
    device.Wait(0.3f);
    EXPECT_FALSE(lookalike());
    EXPECT_TRUE(screen) << "it is never destroyed";
    UISoftPNPermission::OpenUI();
    player.Expect("Remind me");
}

TEST_F(NotificationPermissionTest, ADenialAfterTheSoftPromptStillPlansAndAsksAgainLater)
{
    device.Wait(3);
    // Must be set before the prompt is accepted, since the next Update after the request applies
    // it.
    system->answer = NotificationPermission::Denied;
    Port<NotificationPort>().CheckRequestPermissions(true);
    player.Tap("OK");
    device.Wait(2);
    EXPECT_TRUE(Manager().Data()->IsSoftPNAllowed);
    EXPECT_FALSE(Manager().Data()->IsSystemPNAllowed);
    // A denial leaves the count at 0, while a permission given in the settings raises it to 1.
    EXPECT_EQ(Manager().Data()->SystemPNPermissionCount, 0);
    // The soft prompt was accepted, so the plan is made; the system then shows nothing.
    EXPECT_FALSE(system->planned.empty());
    EXPECT_EQ(system->requests, 1);

    // Four starts on the countdown open the gate only; the fifth asks the system again.
    for (int start = 1; start <= 4; ++start) {
        Relaunch();
        EXPECT_EQ(system->requests, 1);
    }
    // No tap is needed this time. The soft prompt was already accepted, so the start itself leads
    // to the system's request.
    Relaunch();
    player.WaitUntil([&] { return system->requests == 2; }, "the system was not asked again");
    player.WaitUntil([] { return !SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::SoftPNPermission); },
                     "the request did not end its entry of the popup queue");
}

TEST_F(NotificationPermissionTest, ARequestThatStaysPendingIsAnsweredAfterAMinute)
{
    device.Wait(3);
    // The recorder then puts pending in place of pending at each Update, so only the manager's own
    // time limit can end the wait.
    system->answer = NotificationPermission::RequestPending;
    Port<NotificationPort>().CheckRequestPermissions(true);
    player.Tap("OK");
    // Still inside the minute, so nothing may be planned. The 15 seconds below bring the wait to
    // 65 and past the limit, which counts as not allowed, but the accepted soft prompt still gets
    // its plan.
    device.Wait(50);
    EXPECT_FALSE(Manager().CanCancelAndSendNotifications());
    EXPECT_TRUE(system->planned.empty());
    device.Wait(15);
    EXPECT_TRUE(Manager().CanCancelAndSendNotifications());
    EXPECT_FALSE(Manager().Data()->IsSystemPNAllowed);
    EXPECT_FALSE(system->planned.empty());
}

TEST_F(NotificationPermissionTest, APermissionGivenInTheSettingsIsTakenAtTheNextStart)
{
    device.Wait(3);
    // Set on the recorder without any request, as when the player switches it on in the phone's
    // settings.
    system->permission = NotificationPermission::Allowed;
    Relaunch();
    EXPECT_TRUE(Manager().Data()->IsSoftPNAllowed);
    EXPECT_TRUE(Manager().Data()->IsSystemPNAllowed);
    EXPECT_EQ(Manager().Data()->SystemPNPermissionCount, 1);
    EXPECT_FALSE(system->planned.empty());
    player.ExpectNo("Remind me");
}

// Starts ten seconds before Tuesday's 9:30 slot, so a test can have it planned and then let it
// pass. No version is set, so planning needs no consent.
class NotificationTodayTest : public NotificationPlanTest {
protected:
    NotificationTodayTest() : NotificationPlanTest(DateTime(2027, 1, 5, 9, 29, 50)) {}
};

TEST_F(NotificationTodayTest, WhatFiredTodayIsNotPlannedAgainAndItsDeliveryIsReported)
{
    // Once the game's scene has bound the features' own ports; the next check of the events plans again.
    device.Wait(2);
    TournamentStarts tournament;
    // The second date matters: the tournament must be missing from the whole new plan after firing
    // today, not only from today's part.
    tournament.days = {DateTime(2027, 1, 5), DateTime(2027, 1, 8)};
    Bind<TournamentPort>(tournament);
    device.Wait(5.5f);
    // Guards the timing. About 7.5 of the ten seconds are used up, and past 9:30 the slot would
    // never have been planned.
    ASSERT_LT(Time::Now(), DateTime(2027, 1, 5, 9, 30));
    ASSERT_FALSE(PlannedIds().empty());
    EXPECT_EQ(PlannedIds().front(), "tournament_start");
    // The record's id is the one the recorder gave out, so Status now answers Delivered for this
    // entry alone.
    system->delivered.insert(Manager().Data()->NotificationSents.front().Id);
    std::vector<std::string> sent;
    std::vector<std::string> delivered;
    GameE().Tracking_PN_SENT.Add(owner, [&](const std::string& id, int) { sent.push_back(id); });
    GameE().Tracking_PN_DELIVERED.Add(owner, [&](const std::string& id, int) { delivered.push_back(id); });
    // Past half past nine, the daily reward's claim plans again.
    device.Wait(10);
    // The old plan is reported as sent and delivered before the new one replaces it, so both
    // listeners have to be in place by now.
    Port<NotificationPort>().RecheckNotifications();
    EXPECT_THAT(sent, testing::Contains("tournament_start"));
    EXPECT_THAT(delivered, ElementsAre("tournament_start"));
    EXPECT_THAT(PlannedIds(), testing::Not(testing::Contains("tournament_start")));
    ASSERT_FALSE(Manager().Data()->NotificationSentsToday.empty());
    EXPECT_EQ(Manager().Data()->NotificationSentsToday.front().Data.NotiID, "tournament_start");
    // A plan on a later day forgets it.
    device.SkipDays(1);
    Port<NotificationPort>().RecheckNotifications();
    // An empty list passes as well; what must not remain is an entry from the 5th.
    for (const auto& fired : Manager().Data()->NotificationSentsToday)
        EXPECT_EQ(fired.Data.GetDateTime().Day(), 6) << fired.DebugString();
}

} // namespace
} // namespace quorvel
