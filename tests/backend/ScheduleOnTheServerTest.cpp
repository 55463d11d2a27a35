#include "engine/core/Time.h"
#include "events/race/WordRaceManager.h"
#include "events/tournament/TournamentManager.h"
#include "events/weekly/WEManager.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Player.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "ui/framework/UIWrapper.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <set>
#include <thread>

// A player of the game on a quorvel-server whose calendar moves a day at a time through four weeks of the rolling
// schedule: every tournament, race and weekly event starts in the game, ends, and pays.

namespace quorvel {
namespace {

/// A Monday: the week's tournament starts at midnight, the weekly event at six, the race on Thursday.
const DateTime FirstDay(2027, 1, 4, 10);
constexpr int Days = 4 * 7 + 1;

TournamentManager& Tournament()
{
    return *TournamentManager::Instance();
}

WordRaceManager& Race()
{
    return *WordRaceManager::Instance();
}

WEManager& Weekly()
{
    return *WEManager::Instance();
}

int Coins()
{
    return UserProfile::Instance()->Coin();
}

/// Everything that a weekly prize can add to.
int Wealth()
{
    UserProfile& profile = *UserProfile::Instance();
    return profile.Coin() + profile.NumberHintFree() + profile.NumberBulleyesFree() + profile.NumberFirecrackFree() +
           profile.NumberBeesFree() + (Weekly().IsEventMole() ? Weekly().Playing().Collected : 0);
}

std::string ServerText(const DateTime& at)
{
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", at.Year(), at.Month(), at.Day(), at.Hour(), at.Minute());
}

class ScheduleOnTheServerTest : public testing::Test {
protected:
    /// Every occurrence of a feature seen, and what became of it.
    struct Seen {
        std::set<std::string> started;
        std::set<std::string> ended;
        std::map<std::string, int> paid;
        /// The one that ran when last looked at.
        std::string running;

        /// What runs today: the one that ran before has ended when another or none runs now.
        void Today(const std::string& id)
        {
            if (!running.empty() && running != id)
                ended.insert(running);
            running = id;
            if (!id.empty())
                started.insert(id);
        }
    };

    void Launch(const DateTime& now)
    {
        player.reset();
        device.reset();
        device.emplace(AppOptions{.engine = {.dataDir = data.Path(),
                                             .virtualNow = now,
                                             .seed = 1,
                                             .verbose = std::getenv("VERBOSE") != nullptr},
                                  .server = server.Url()});
        player.emplace(*device);
        player->WaitUntil(
            [] {
                return TournamentManager::Instance() && Tournament().IsLoadedConfig() && WordRaceManager::Instance() &&
                       Race().IsLoadedConfig() && WEManager::Instance() && Weekly().IsDataReady();
            },
            "the events load", 30);
        device->Wait(2);
        ToHome();
    }

    /// The server's work, the pictures' downloads and the reconnects take real time, however fast the game's clock
    /// runs.
    void WaitReally(const std::function<bool()>& condition, std::string_view failure)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                throw DriverFailure(std::string(failure) + " on " + Time::Now().ToString() + "\n" + Sight().Describe() +
                                    "\nstates " + std::to_string(int(Tournament().State())) + " " +
                                    std::to_string(int(Race().GetState())));
            device->Wait(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    /// A player past every event's opening level, with its tutorials seen.
    void BecomeRegular()
    {
        ReachLevel(*player, 25);
        UserProfile& profile = *UserProfile::Instance();
        profile.SetHighestLevel(25);
        profile.ForceSetHighestFinishedLevel(24);
        GameE().OnUserBackToMainMenu();
        Weekly().CheckTimelineEvent();
        device->Wait(3);
    }

    /// The offers that come up by themselves over the home screen go; the tournament's prize stays for its claim.
    void ToHome()
    {
        for (int popup = 0; popup < 4; ++popup) {
            WaitReally(
                [] {
                    const Sight sight;
                    return sight.Find("Play") || sight.Find("Collect") || sight.Find("Start race") ||
                           sight.Find("OK") || sight.Shows("Tap anywhere to continue") ||
                           UIWrapper::IsUIOpening(UIType::UIDecorSalePopUp) || IsTeamLessonShown();
                },
                "the home screen");
            // The day's login reward is set aside: this test counts the events' own coins.
            if (UIWrapper::IsUIOpening(UIType::UIDailyRewardV2Panel)) {
                PassDailyReward(*player);
                continue;
            }
            // So is the decoration store's lesson, once the levels won pass 51.
            if (UIWrapper::IsUIOpening(UIType::DecorFreeGift) || UIWrapper::IsUIOpening(UIType::UIDecorTutorial)) {
                PassDecorationLesson(*player);
                continue;
            }
            // And team play's first lesson, once they pass 60.
            if (IsTeamLessonShown()) {
                PassTeamLesson(*player);
                continue;
            }
            const Sight sight;
            if (sight.Find("Play") || sight.Find("Collect"))
                return;
            // The weekly event's intros go with their OK; what an ended battle pass left to claim, with a tap; a
            // decoration sale's announcement with its Close.
            player->Tap(sight.Find("Start race") || !sight.Find("OK") ? "Close" : "OK");
            device->Wait(1);
        }
        throw DriverFailure("the offers keep coming\n" + Sight().Describe());
    }

    /// From the levels back to the home screen, as a player goes.
    void LeaveLevels()
    {
        // The decoration store's lesson, which level 51 won brings, is not what this test is about.
        PassDecorationLesson(*player);
        if (Sight().Find("Next")) {
            player->Tap("Next");
            device->Wait(3);
        }
        DeclineOffer(*player);
        player->Tap("Home");
        device->Wait(3);
        ToHome();
    }

    void PlayTournament()
    {
        TournamentManager& manager = Tournament();
        const std::string id = manager.PlayingEvent ? manager.PlayingEvent->DataId() : "";
        tournament.Today(manager.IsActive() ? id : "");
        if (manager.IsActive()) {
            player->WaitUntil([&] { return manager.HasJoinedTournament(); }, "the tournament joined", 30);
            if (manager.Score() == 0) {
                ToHome();
                PlayLevels(*player, 1);
                // The button counts the level's points up.
                device->Wait(4);
                LeaveLevels();
                EXPECT_GT(manager.Score(), 0) << id;
            }
        }
        if (manager.IsClaim()) {
            player->WaitUntil([&] { return manager.TournamentDataIns->HasSentEndEvent; }, "the end rank", 30);
            const int prize = manager.GetPlayerReward();
            const int before = Coins();
            if (!Sight().Find("Collect"))
                player->Tap("Tournament");
            player->Tap("Collect");
            player->Tap("Close");
            device->Wait(3);
            EXPECT_EQ(Coins(), before + prize) << id;
            tournament.paid[id] += Coins() - before;
            EXPECT_FALSE(manager.IsClaim()) << id << " is claimed once";
        }
    }

    void PlayRace()
    {
        WordRaceManager& manager = Race();
        const std::string id = manager.PlayingEvent ? manager.PlayingEvent->DataId() : "";
        // A race left unfinished is claimed after its occurrence's end too.
        const bool isRunning = manager.IsActive() || (manager.IsClaim() && manager.PlayingEvent &&
                                                      Time::Now() < manager.PlayingEvent->EndDate);
        race.Today(isRunning ? id : "");
        if (manager.IsClaim()) {
            // A later race of the same event, which the others finished while the player was away.
            ToHome();
            player->Tap("Word race");
            WaitReally([] { return Sight().Find("Collect") || Sight().Find("OK"); }, "the race's result");
            player->Tap(Sight().Find("Collect") ? "Collect" : "OK");
            device->Wait(2);
            ToHome();
            EXPECT_FALSE(manager.IsClaim()) << id;
        }
        if (manager.IsActive()) {
            if (!race.paid.contains(id)) {
                // The home screen's Play starts the race.
                ToHome();
                player->Tap("Play");
                WaitReally([&] { return manager.HasJoinedRace(); }, "the race joined");
                PlayLevels(*player, WordRaceManager::LevelGoal());
                const int before = Coins();
                // The button counts up to the goal, and takes a tap once its count has settled.
                player->Expect(fmt::format("{0}/{0}", WordRaceManager::LevelGoal()));
                device->Wait(1);
                player->Tap("Word race");
                player->Expect("Congratulations!");
                player->Tap("Collect");
                player->WaitUntil([&] { return Coins() > before; }, "the race's prize is paid");
                race.paid[id] = Coins() - before;
                device->Wait(2);
                // The next race of the same event is offered.
                if (Sight().Find("Start race"))
                    player->Tap("Close");
                LeaveLevels();
            }
        }
    }

    void PlayWeekly()
    {
        WEManager& manager = Weekly();
        const std::string id = manager.IsPlayingState() ? manager.Playing().DataId : "";
        const bool isNew = !id.empty() && !weekly.started.contains(id);
        weekly.Today(id);
        if (id.empty())
            return;
        if (isNew) {
            EXPECT_EQ(manager.Playing().Collected, 0) << id << " starts afresh";
            EXPECT_EQ(manager.Playing().Milestone, 0) << id << " starts afresh";
        }
        if (weekly.paid.contains(id))
            return;
        const int before = Wealth();
        if (manager.IsEventMole()) {
            manager.AddToken(manager.GetCurrentSpinCost());
            manager.OnClick_Spin();
            EXPECT_EQ(manager.Playing().Milestone, 1) << id;
        } else {
            manager.AddBlockProgress(manager.GetCurrentRequiredBlock());
            manager.OnClickBlock_CollectReward();
        }
        device->Wait(2);
        weekly.paid[id] = Wealth() - before;
    }

    TempFolder world;
    ServerProcess server{world.Path(), 20};
    TempFolder data;
    std::optional<Device> device;
    std::optional<Player> player;
    Seen tournament;
    Seen race;
    Seen weekly;
};

TEST_F(ScheduleOnTheServerTest, OverFourWeeksEveryOccurrenceOfEachFeatureStartsEndsAndPays)
{
    server.PinClock(ServerText(FirstDay));
    server.Start();
    Launch(FirstDay);
    BecomeRegular();

    for (int day = 0; day < Days; ++day) {
        const DateTime today = FirstDay.AddDays(day);
        SCOPED_TRACE(today.ToString());
        if (day > 0) {
            server.PinClock(ServerText(today));
            // A day with the game left running, then a day on which it is started afresh.
            if (day % 2 == 1) {
                device->SkipDays(1);
                device->Wait(3);
                GameE().OnUserBackToMainMenu();
                device->Wait(2);
                PassDailyReward(*player);
            } else {
                Launch(today);
            }
        }
        // What the rule plans for each day of the week, at ten in the morning.
        const int weekday = day % 7;
        if (weekday <= 2)
            WaitReally([] { return Tournament().IsActive(); }, "the tournament runs");
        else if (weekday == 3)
            WaitReally([] { return Tournament().IsClaim(); }, "the tournament's prize is due");
        else if (weekday <= 5)
            WaitReally([] { return Tournament().IsOver(); }, "the claimed tournament is over, its prize paid once");
        else
            WaitReally([] { return Tournament().IsCountDown(); }, "the next tournament is announced");
        if (weekday >= 3)
            WaitReally([] { return Race().IsActive() || Race().IsClaim(); }, "the race runs");
        if (weekday <= 5)
            WaitReally([] { return Weekly().IsPlayingState(); }, "the weekly event runs");
        else
            WaitReally([] { return !Weekly().IsPlayingState(); }, "the weekly event is over");
        EXPECT_TRUE(Tournament().IsActive() || Tournament().IsCountDown() || Race().IsActive() ||
                    Weekly().IsPlayingState() || Weekly().IsWaitingState())
            << "something runs or is announced";
        PlayWeekly();
        PlayTournament();
        PlayRace();
    }
    player.reset();
    device.reset();

    // From Monday, January 4th, to Monday, February 1st, on which a tournament and a block event start.
    EXPECT_THAT(tournament.started, testing::ElementsAre("tnm_a_20270104", "tnm_a_20270111", "tnm_a_20270118",
                                                         "tnm_a_20270125", "tnm_a_20270201"));
    EXPECT_THAT(race.started,
                testing::ElementsAre("race_a_20270107", "race_a_20270114", "race_a_20270121", "race_a_20270128"));
    EXPECT_THAT(weekly.started, testing::ElementsAre("we_bee_honey_20270104-0600", "we_bee_honey_20270118-0600",
                                                     "we_bee_honey_20270201-0600", "we_mole_garden_20270111-0600",
                                                     "we_mole_garden_20270125-0600"));
    for (const Seen* feature : {&tournament, &race, &weekly}) {
        for (const std::string& id : feature->started) {
            const bool isRunning = id == feature->running;
            EXPECT_TRUE(isRunning || feature->ended.contains(id)) << id << " ended";
            // A tournament pays at its end, the others as they are played.
            if (!isRunning || feature != &tournament)
                EXPECT_GT(feature->paid.contains(id) ? feature->paid.at(id) : 0, 0) << id << " paid";
        }
    }
    EXPECT_EQ(tournament.running, "tnm_a_20270201");
    EXPECT_EQ(weekly.running, "we_bee_honey_20270201-0600");
    EXPECT_EQ(race.running, "") << "the last race ended at midnight";
}

} // namespace
} // namespace quorvel
