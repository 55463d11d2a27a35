#include "backend/BackendController.h"
#include "backend/cloud/GameWrapper.h"
#include "events/race/WordRaceManager.h"
#include "events/tournament/TournamentManager.h"
#include "events/weekly/WEManager.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/driver/Autoplay.h"
#include "support/driver/LiveEvents.h"
#include "support/driver/Player.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "ui/rewards/Reward.h"
#include "wire/PlayerData.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

// The live competitions on a quorvel-server of their own that goes away at the moments that matter: as the player
// joins, as points are posted and as a prize is claimed; and the game closed, killed and started again on the next
// day and after the occurrence's end. Nothing is paid twice, and nothing won is lost.

namespace quorvel {
namespace {

using namespace std::chrono_literals;

/// The server's work and the reconnects take real time, however fast the game's clock runs: with a server that
/// restarts, up to a minute of it.
constexpr std::chrono::seconds Within = 60s;

TournamentManager& Tournament()
{
    return *TournamentManager::Instance();
}

/// 2027-01-05 is a Tuesday: the week's tournament runs from Monday to Thursday at midnight.
const DateTime TournamentTuesday(2027, 1, 5, 10);

WordRaceManager& Race()
{
    return *WordRaceManager::Instance();
}

/// A Friday, inside the week's race, which runs from Thursday to Monday.
const DateTime RaceFriday(2027, 1, 8, 10);

/// The player's progress as the race counts it, from the start of the player's own line.
int RaceTotal()
{
    const WordRaceData& record = *Race().WordRaceDataIns;
    return record.Score + (record.UserStartScores.empty() ? 0 : record.UserStartScores.front());
}

class LiveEventsOutageTest : public testing::Test {
protected:
    /// The server on the test's calendar.
    void StartAt(DateTime at)
    {
        now = at;
        server.PinClock(Text(now));
        server.Start();
    }

    /// The game on the same calendar, which the test moves for both.
    Device Launch() { return Device({.engine = OnDevice(folder.Path(), now), .server = server.Url()}); }

    /// Moves both calendars on by `days`, the game running or not.
    void SkipDays(Device& device, int days)
    {
        device.SkipDays(days);
        now = now.AddDays(days);
        server.PinClock(Text(now));
        // The new day's login reward is set aside: these tests count the events' own coins.
        if (device.IsRunning())
            SeeTodaysReward();
    }

    /// Closes the game, moves both calendars on by `days`, and starts it again.
    void RestartDaysLater(Device& device, int days)
    {
        device.Close();
        SkipDays(device, days);
        device.Launch();
        device.Wait(0.1f);
        SeeTodaysReward();
    }

    /// Starts the game again the next day, with the server up, and lets it do what it does by itself once logged in.
    void ComeBackTheNextDay(Device& device, Player& player)
    {
        RestartDaysLater(device, 1);
        LoggedIn(player);
        device.Wait(10);
    }

    static std::string Text(DateTime at)
    {
        return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", at.Year(), at.Month(), at.Day(), at.Hour(), at.Minute());
    }

    /// In real time, up to Within.
    static void WaitReally(Player& player, const std::function<bool()>& condition, std::string_view failure)
    {
        quorvel::WaitReally(player, condition, failure, Within);
    }

    /// Logged in, and linked to the server again after it was away.
    static void LoggedIn(Player& player)
    {
        WaitReally(
            player,
            [] {
                return BackendController::Instance() && BackendController::Instance()->IsLoginWithBackend() &&
                       Platform().reachability->IsReachable();
            },
            "the game logs in");
    }

    /// The caller's own row of a server function's rows, by its "Brilliance"; -1 when the server has none.
    static int ServerPoints(Player& player, const std::string& function, const std::string& board)
    {
        using Request = wire::ExecuteFunction;
        std::optional<BackendAnswer<wire::Operation<Request>::Answer>> answer;
        const Lifetime owner;
        Platform().backend->Call(
            owner,
            Request{.FunctionName = function,
                    .FunctionParameter = Json(Json::Object{{"Leaderboardname", board}, {"inputValue", ""}})},
            [&](const auto& got) { answer = got; });
        WaitReally(
            player, [&] { return answer.has_value(); }, "the request completes");
        const std::string* message = *answer ? (*answer)->Result["messageValue"].AsText() : nullptr;
        Result<Json> rows = message ? Json::Parse(*message) : Result<Json>(Error{"no message"});
        const std::string id = BackendController::Instance()->GetBackendUserId();
        if (rows && rows->AsArray())
            for (const Json& row : *rows->AsArray())
                if (row["Id"].AsText() && *row["Id"].AsText() == id)
                    return int(row["Brilliance"].AsInteger().value_or(-1));
        return -1;
    }

    /// Waits until the server holds the player's `points` in the tournament.
    static void TournamentPosted(Player& player, int points, std::string_view failure)
    {
        WaitReally(
            player, [&] { return ServerPoints(player, "getUserDataTournament", "Tournament") == points; }, failure);
    }

    /// Waits until the server holds the player's progress in the race, as the game counts it.
    static void RacePosted(Player& player, std::string_view failure)
    {
        WaitReally(
            player, [&] { return ServerPoints(player, "getUserDataWordRaceV2", "WordRace") == RaceTotal(); }, failure);
    }

    /// Wins `count` levels in the tournament; the tournament's points once they are counted.
    static int PlayForPoints(Player& player, int count)
    {
        PlayLevels(player, count);
        player.GetDevice().Wait(3);
        return Tournament().Score();
    }

    /// Logged in, at the level that opens the race, back on the home screen, and in the race.
    static void InTheRace(Player& player)
    {
        LoggedIn(player);
        ReachLevel(player, 25);
        GameE().OnUserBackToMainMenu();
        WaitReally(
            player, [] { return WordRaceManager::Instance() && Race().IsActive(); }, "the race is on");
        JoinTheRace(player, Within);
    }

    static int Coins() { return UserProfile::Instance()->Coin(); }
    /// Everything that a prize can add to.
    static int Wealth()
    {
        UserProfile& profile = *UserProfile::Instance();
        return profile.Coin() + profile.NumberHintFree() + profile.NumberBulleyesFree() +
               profile.NumberFirecrackFree() + profile.NumberBeesFree();
    }

    TempFolder world;
    ServerProcess server{world.Path()};
    TempFolder folder;
    DateTime now;
};

TEST_F(LiveEventsOutageTest, TheTournamentJoinsAndPostsThroughOutagesARestartAndANewDay)
{
    StartAt(TournamentTuesday);
    Device device = Launch();
    Player player(device);
    LoggedIn(player);
    ReachLevel(player, 10);
    WaitReally(
        player, [] { return TournamentManager::Instance() && Tournament().IsLoadedConfig(); }, "configured");

    // Down as the player reaches the tournament: not in, and no prize of rank 1 for it.
    server.Kill();
    ReachLevel(player, 25);
    device.Wait(TournamentManager::CallTimeOut + 10);
    // Its pictures cannot come either: it waits, off, and comes once the server is back.
    EXPECT_FALSE(Tournament().IsEnableTournamentButton());
    EXPECT_FALSE(Tournament().HasJoinedTournament());
    server.Start();
    WaitReally(
        player, [] { return Tournament().HasJoinedTournament(); }, "joined once the server is back");
    const int posted = PlayForPoints(player, 2);
    ASSERT_GT(posted, 0);
    TournamentPosted(player, posted, "the points are posted");

    // Down as the next points are won, and still down as the game comes back the next day.
    server.Kill();
    const int won = PlayForPoints(player, 2);
    ASSERT_GT(won, posted);
    const std::vector<std::string> group = Tournament().TournamentDataIns->UserIDs;
    RestartDaysLater(device, 1);
    WaitReally(
        player, [] { return TournamentManager::Instance() && Tournament().IsCheckedTimeline(); },
        "the tournament looked at the schedule");
    EXPECT_TRUE(Tournament().IsActive());
    EXPECT_TRUE(Tournament().HasJoinedTournament());
    EXPECT_EQ(Tournament().Score(), won) << "nothing won offline is lost";
    EXPECT_EQ(Tournament().TournamentDataIns->UserIDs, group) << "the same group";

    // Back: what was won while it was down reaches the server without another level.
    server.Start();
    LoggedIn(player);
    TournamentPosted(player, won, "the points won offline are posted");
    EXPECT_EQ(Tournament().Score(), won) << "and not counted twice";
}

TEST_F(LiveEventsOutageTest, TheTournamentsPrizeWaitsForTheServerAndIsPaidOnceThroughAKillAtTheClaim)
{
    StartAt(TournamentTuesday);
    Device device = Launch();
    Player player(device);
    LoggedIn(player);
    ReachLevel(player, 25);
    WaitReally(
        player, [] { return TournamentManager::Instance() && Tournament().HasJoinedTournament(); }, "joined");
    const int score = PlayForPoints(player, 1);
    TournamentPosted(player, score, "the points are posted");

    // The occurrence ends while the server is down: no rank is final before it comes back.
    server.Kill();
    RestartDaysLater(device, 3);
    WaitReally(
        player, [] { return TournamentManager::Instance() && Tournament().IsClaim(); }, "the prize is due");
    // The week's word race has begun meanwhile, but its pictures cannot come while the server is down: it waits, off.
    device.Wait(15);
    EXPECT_FALSE(WordRaceManager::Instance()->IsEnableButton());
    EXPECT_FALSE(Tournament().TournamentDataIns->HasSentEndEvent);
    player.Tap("Tournament");
    player.Expect("connect");
    player.Tap("OK");

    server.Start();
    WaitReally(
        player, [] { return Tournament().TournamentDataIns->HasSentEndEvent; }, "the end rank");
    const int prize = Tournament().GetPlayerReward();
    ASSERT_GT(prize, 0);
    const int before = Coins();
    // With the server, the race's pictures come, and it introduces itself.
    WaitReally(
        player, [] { return WordRaceManager::Instance()->IsEnableButton(); }, "the race's pictures come");
    CloseTheRaceIntroduction(player, Within);

    // The prize shows once its rank is known; the server goes down again at the claim, and the game is killed as
    // the coins fly.
    player.ExpectReally("Claim your prizes", Within);
    server.Kill();
    player.Tap("Collect");
    device.Kill();
    device.Launch();
    WaitReally(
        player, [] { return TournamentManager::Instance() && Tournament().IsCheckedTimeline(); },
        "the tournament looked at the schedule");
    device.Wait(3);
    if (Tournament().IsClaim()) {
        EXPECT_EQ(Coins(), before) << "unpaid, the prize is still due";
        server.Start();
        LoggedIn(player);
        if (!Sight().Shows("Claim your prizes"))
            player.Tap("Tournament");
        player.TapReally("Collect", Within);
        device.Wait(3);
    }
    EXPECT_EQ(Coins(), before + prize);
    EXPECT_FALSE(Tournament().IsClaim());
    if (!server.IsRunning())
        server.Start();

    // The next day, nothing is offered again.
    ComeBackTheNextDay(device, player);
    EXPECT_FALSE(Tournament().IsClaim());
    EXPECT_EQ(Coins(), before + prize);
}

TEST_F(LiveEventsOutageTest, TheRacePostsAndPaysThroughOutagesARestartAndANewDay)
{
    StartAt(RaceFriday);
    Device device = Launch();
    Player player(device);
    InTheRace(player);
    PlayLevels(player, 2);
    ASSERT_EQ(Race().WordRaceDataIns->Score, 2);
    RacePosted(player, "the progress is posted");

    // Down as the next levels are won, and still down as the game comes back the next day.
    server.Kill();
    PlayLevels(player, 3);
    ASSERT_EQ(Race().WordRaceDataIns->Score, 5);
    RestartDaysLater(device, 1);
    WaitReally(
        player, [] { return WordRaceManager::Instance() && Race().IsLoadedConfig() && Race().HasJoinedRace(); },
        "the race is back");
    EXPECT_TRUE(Race().IsActive());
    EXPECT_EQ(Race().WordRaceDataIns->Score, 5) << "nothing won offline is lost";

    // Back: the levels won while it was down reach the server without another.
    server.Start();
    LoggedIn(player);
    RacePosted(player, "the progress won offline is posted");
    EXPECT_EQ(Race().WordRaceDataIns->Score, 5) << "and not counted twice";

    // Down again as the goal is reached: the prize waits for the server.
    server.Kill();
    for (int level = 5; level < WordRaceManager::LevelGoal(); ++level)
        Race().AddScore(1, false);
    GameE().OnWordRaceDataChanged();
    device.Wait(5);
    ASSERT_TRUE(Race().IsClaim());
    const int wealth = Wealth();
    player.Tap("Word race");
    player.Expect("connect");
    player.Tap("OK");
    EXPECT_EQ(Wealth(), wealth);

    // Back, and the game killed as the prize of the player's place is collected.
    server.Start();
    LoggedIn(player);
    OpenTheRaceResult(player, Within);
    const std::optional<std::vector<Reward>> prize = Race().GetPlayerReward();
    ASSERT_TRUE(prize && !prize->empty()) << "a place among the first three";
    int worth = 0;
    for (const Reward& reward : *prize)
        worth += reward.Type == RewardType::BEE_TIME ? 0 : reward.Number;
    player.Tap("Collect");
    device.Wait(0.3f);
    device.Kill();
    device.Launch();
    WaitReally(
        player, [] { return WordRaceManager::Instance() && Race().IsLoadedConfig(); }, "the race is back");
    device.Wait(3);
    if (Race().IsClaim()) {
        EXPECT_EQ(Wealth(), wealth) << "unpaid, the prize is still due";
        LoggedIn(player);
        OpenTheRaceResult(player, Within);
        player.Tap("Collect");
        device.Wait(3);
    }
    EXPECT_EQ(Wealth(), wealth + worth);
    EXPECT_FALSE(Race().IsClaim());

    // The next day, nothing is offered again.
    ComeBackTheNextDay(device, player);
    EXPECT_FALSE(Race().IsClaim());
    EXPECT_EQ(Wealth(), wealth + worth);
}

TEST_F(LiveEventsOutageTest, ARaceThatEndsWhileTheServerIsDownPaysNothingAndTheNextStartsAfresh)
{
    StartAt(RaceFriday);
    Device device = Launch();
    Player player(device);
    InTheRace(player);
    PlayLevels(player, 3);
    RacePosted(player, "the progress is posted");

    // The race ends on Monday with the game closed and the server down.
    server.Kill();
    RestartDaysLater(device, 4);
    WaitReally(
        player, [] { return WordRaceManager::Instance() && Race().IsLoadedConfig(); }, "the race is back");
    device.Wait(5);
    EXPECT_FALSE(Race().HasJoinedRace());
    EXPECT_FALSE(Race().IsActive());
    EXPECT_FALSE(Race().IsClaim()) << "an unfinished race has no prize";
    EXPECT_EQ(Race().WordRaceDataIns->Score, 0);

    // The next week's race, with the server back: joined afresh, the levels of the last one left behind.
    server.Start();
    RestartDaysLater(device, 3);
    LoggedIn(player);
    GameE().OnUserBackToMainMenu();
    WaitReally(
        player, [] { return WordRaceManager::Instance() && Race().IsActive(); }, "the next race is on");
    EXPECT_EQ(Race().WordRaceDataIns->EventStartDate, "2027/01/14");
    JoinTheRace(player, Within);
    EXPECT_EQ(Race().WordRaceDataIns->Score, 0);
    EXPECT_EQ(Race().Player().Brilliance, 0) << "counted from the new start";
    PlayLevels(player, 1);
    RacePosted(player, "the progress is posted");
    EXPECT_EQ(Race().WordRaceDataIns->Score, 1);
}

WEManager& Weekly()
{
    return *WEManager::Instance();
}

/// The weekly event's record as the cloud holds it, once the game has paused.
Json CloudWeekly(Player& player, Device& device)
{
    // Once the game has compared its progress with the cloud's, it sends its own.
    WaitReally(
        player, [] { return GameWrapper::Instance() && GameWrapper::Instance()->IsCloudDataChecked; },
        "the cloud's progress is checked", Within);
    device.SetBackground(true);
    device.SetBackground(false);
    std::optional<Result<UserDataMap>> read;
    BackendController::Instance()->GetDataUserFromCloud({"WeeklyEvent"},
                                                        [&](const Result<UserDataMap>& data) { read = data; });
    WaitReally(
        player, [&] { return read.has_value(); }, "the cloud's record is read", Within);
    if (!*read)
        return Json();
    const auto found = (*read)->find("WeeklyEvent");
    if (found == (*read)->end())
        return Json();
    Result<Json> record = Json::Parse(found->second);
    return record ? *std::move(record) : Json();
}

/// Collects the gift of the milestone reached, through the event's screen.
void CollectGift(Player& player, int gift)
{
    player.Tap("WeeklyEvent");
    player.Expect("+" + std::to_string(gift));
    player.Tap("CollectGift");
    player.GetDevice().Wait(3);
    player.Tap("Close");
}

TEST_F(LiveEventsOutageTest, TheWeeklyEventsMilestonesAndWheelHoldThroughOutagesARestartANewDayAndItsEnd)
{
    StartAt(TournamentTuesday);
    Device device = Launch();
    Player player(device);
    LoggedIn(player);
    ReachLevel(player, 21);
    PlayLevels(player, 1);
    WaitReally(
        player, [] { return WEManager::Instance() && Weekly().IsPlayingState(); }, "the block event is on");
    ASSERT_TRUE(Weekly().IsEventBlock());
    SeeWeeklyEventIntro();
    const std::string block = Weekly().Playing().DataId;

    // Down while blocks are collected and the first gift is paid.
    server.Kill();
    PlayLevels(player, 2);
    EXPECT_GT(Weekly().Playing().Collected, 0) << "blocks revealed on the board";
    Weekly().AddBlockProgress(std::max(0, 10 - Weekly().GetCurrentCalculatedBlock()));
    const int coins = Coins();
    CollectGift(player, 50);
    EXPECT_EQ(Coins(), coins + 50);
    const int collected = Weekly().Playing().Collected;

    // Still down the next day, after a restart: the row and the gift stay, and the next gift is paid.
    RestartDaysLater(device, 1);
    WaitReally(
        player, [] { return WEManager::Instance() && Weekly().IsPlayingState(); }, "the block event is back");
    EXPECT_EQ(Weekly().Playing().DataId, block);
    EXPECT_EQ(Weekly().Playing().Milestone, 1);
    EXPECT_EQ(Weekly().Playing().Collected, collected);
    EXPECT_EQ(Coins(), coins + 50);
    PlayLevels(player, 1);
    Weekly().AddBlockProgress(std::max(0, 20 - Weekly().GetCurrentCalculatedBlock()));
    CollectGift(player, 100);
    EXPECT_EQ(Coins(), coins + 150);

    // Back: the cloud gets the offline row, and a restart neither repays nor rolls it back.
    server.Start();
    LoggedIn(player);
    const Json cloud = CloudWeekly(player, device);
    EXPECT_EQ(cloud["PlayingData"]["Milestone"].AsInteger(), 2) << cloud.Dump();
    EXPECT_EQ(cloud["PlayingData"]["DataId"].AsText() ? *cloud["PlayingData"]["DataId"].AsText() : "", block);
    device.Close();
    device.Launch();
    LoggedIn(player);
    WaitReally(
        player, [] { return WEManager::Instance() && Weekly().IsPlayingState(); }, "the block event is back");
    device.Wait(5);
    EXPECT_EQ(Weekly().Playing().Milestone, 2);
    EXPECT_EQ(Coins(), coins + 150);

    // The third gift's popup is open, with the server down, as the block event ends: it still pays, once.
    PlayLevels(player, 1);
    Weekly().AddBlockProgress(std::max(0, 30 - Weekly().GetCurrentCalculatedBlock()));
    server.Kill();
    player.Tap("WeeklyEvent");
    player.Expect("+150");
    const int third = Coins();
    SkipDays(device, 4);
    device.Wait(3);
    EXPECT_FALSE(Weekly().IsPlayingState()) << "the block event is over";
    // The week's word race waits for its pictures, which cannot come while the server is down.
    EXPECT_FALSE(WordRaceManager::Instance()->IsEnableButton());
    player.Tap("CollectGift");
    device.Wait(3);
    EXPECT_EQ(Coins(), third + 150);
    const int paid = Coins();
    player.Tap("Close");

    // The next week's mole event comes while the server is still down. Its pictures cannot come, so it stays off ...
    RestartDaysLater(device, 1);
    WaitReally(
        player, [] { return WEManager::Instance() && Weekly().IsDataReady() && Weekly().PlayingEvent(); },
        "the mole event is current, from the schedule kept");
    device.Wait(3);
    EXPECT_FALSE(Weekly().IsEventReady()) << "without its pictures";
    EXPECT_FALSE(Weekly().IsPlayingState());
    // ... until the server is back for a moment and they come; then it plays on without the server.
    server.Start();
    WaitReally(
        player, [] { return Weekly().IsPlayingState() && Weekly().IsEventMole(); },
        "the mole event is on once its pictures come");
    server.Kill();
    EXPECT_NE(Weekly().Playing().DataId, block);
    EXPECT_EQ(Weekly().Playing().Milestone, 0) << "it starts afresh";
    EXPECT_EQ(Coins(), paid) << "the block event's gifts stay paid";

    // Tokens from the board pay for a spin of the wheel; its prize is collected once, across a kill.
    PlayLevels(player, 4);
    Weekly().AddToken(std::max(0, Weekly().GetCurrentSpinCost() - Weekly().Playing().Collected));
    const int wealth = Wealth();
    player.Tap("WeeklyEvent");
    player.Expect("Lucky Wheel");
    player.Tap("Spin");
    player.Tap("SkipSpin");
    player.Expect("+100");
    player.Tap("NoThanks");
    device.Wait(3);
    const int spun = Wealth();
    EXPECT_EQ(spun, wealth + 100) << "the tutorial's prize";
    EXPECT_EQ(Weekly().Playing().CurrentSpin(), 1);
    device.Kill();
    device.Launch();
    WaitReally(
        player, [] { return WEManager::Instance() && Weekly().IsPlayingState(); }, "the mole event is back");
    EXPECT_EQ(Weekly().Playing().CurrentSpin(), 1);
    EXPECT_EQ(Wealth(), spun);

    // Back: the cloud holds the spin.
    server.Start();
    LoggedIn(player);
    const Json moles = CloudWeekly(player, device);
    EXPECT_EQ(moles["PlayingData"]["Milestone"].AsInteger(), 1) << moles.Dump();
}

} // namespace
} // namespace quorvel
