/*
 * Runs the game against a separate server process and checks what players keep, share and see of
 * one another. The fixture owns the server, its world folder and a data folder for each player;
 * the folders outlive a Device, so launching again on the same folder restarts the game for the
 * same account. Tests reach the server through the game's backend, with Ask and Run, and around
 * it, with operator commands. Schedules and other title data are set before Start, and LoggedIn
 * comes before requests that need an account. Waits on the server use WaitReally, since its
 * answers take real time however fast the game's clock runs.
 */
#include "app/App.h"
#include "backend/BackendController.h"
#include "events/race/WordRaceManager.h"
#include "events/tournament/TournamentManager.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/driver/Autoplay.h"
#include "support/driver/LiveEvents.h"
#include "support/driver/Player.h"
#include "support/driver/Progress.h"
#include "wire/Accounts.h"
#include "wire/PlayerData.h"

#include <fmt/chrono.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

// Players together on one quorvel-server, a program of its own on loopback, and the game through the server's
// faults: down at start, killed in the middle of a run and started again, and slow.

namespace quorvel {
namespace {

using namespace std::chrono_literals;

// One game runs at a time: two players take turns, each Device in a scope of its own, because the
// managers reached through Instance() belong to the game that is running.
class TogetherTest : public testing::Test {
protected:
    // The folder decides who plays: a used one brings back its account, a fresh one makes a new
    // account. The address is a parameter so that a proxy can be put in front of the server.
    Device Launch(const TempFolder& data, const std::string& url, DateTime now = DateTime(2027, 1, 5, 10))
    {
        return Device({.engine = OnDevice(data.Path(), now), .server = url});
    }

    // Waits for the instance to exist, not for a login, so it also works while the server is down.
    static BackendController& Controller(Player& player)
    {
        player.WaitUntil([] { return bool(BackendController::Instance()); }, "the facade is there");
        return *BackendController::Instance();
    }

    // Returns the account's id once the login is through. Calling it again in the same run is
    // harmless, as the condition then already holds.
    static std::string LoggedIn(Player& player)
    {
        BackendController& controller = Controller(player);
        WaitReally(
            player, [&] { return controller.IsLoginWithBackend(); }, "the game logs in");
        return controller.GetBackendUserId();
    }

    /// Logged in, at the level that opens the race, back on the home screen with the race on.
    static void ToTheRace(Player& player)
    {
        LoggedIn(player);
        ReachLevel(player, 25);
        // Set before the return to the home screen is announced, so that the race's level
        // condition is met when listeners react.
        UserProfile::Instance()->SetHighestLevel(25);
        GameE().OnUserBackToMainMenu();
        WaitReally(
            player, [] { return WordRaceManager::Instance() && WordRaceManager::Instance()->IsActive(); },
            "the race is on");
    }

    /// Sends `request` through the game's backend and waits for its answer.
    template <class Request>
    static auto Ask(Player& player, const Request& request)
    {
        // The answer's type follows from the request's type through wire::Operation. A failed
        // request fills the optional too, with its fault, so the wait ends either way and the
        // caller has to test the answer before using its value.
        std::optional<BackendAnswer<typename wire::Operation<Request>::Answer>> answer;
        // Declared after `answer` and so destroyed before it: the callback registered under this
        // owner writes into that local by reference.
        const Lifetime owner;
        Platform().backend->Call(owner, request, [&](const auto& got) { answer = got; });
        WaitReally(
            player, [&] { return answer.has_value(); }, "the request completes");
        return *answer;
    }

    /// Runs a server function; its message, read as JSON.
    static Json Run(Player& player, const std::string& function, Json::Object arguments)
    {
        // Sent with every function, after the caller's own arguments. The parameter is taken by
        // value, so the caller's object is not changed.
        arguments.emplace_back("inputValue", "");
        const auto answer = Ask(
            player, wire::ExecuteFunction{.FunctionName = function, .FunctionParameter = Json(std::move(arguments))});
        EXPECT_TRUE(answer) << function << ": " << answer.fault.Message;
        // The call, the message being text and its parsing can each fail. A failure is recorded
        // without ending the test, and the function then returns a default Json.
        const std::string* message = answer ? answer->Result["messageValue"].AsText() : nullptr;
        Result<Json> parsed = message ? Json::Parse(*message) : Result<Json>(Error{"no message"});
        EXPECT_TRUE(parsed) << function;
        return parsed ? *std::move(parsed) : Json();
    }

    /// Each row's field `name`, as text.
    static std::vector<std::string> Column(const Json& rows, const std::string& name)
    {
        // Text is taken as it stands and other values by their JSON form, so the number 200 and
        // the text "200" both give "200". Anything but an array gives an empty list.
        std::vector<std::string> values;
        if (const Json::Array* array = rows.AsArray())
            for (const Json& row : *array)
                values.push_back(row[name].AsText() ? *row[name].AsText() : row[name].Dump());
        return values;
    }

    // The account ids known to the server, read from its `players` command. The first line is a
    // header and is dropped; from each other line the part before the first tab is kept, or the
    // whole line if it has no tab.
    std::vector<std::string> Players() const
    {
        std::vector<std::string> ids;
        std::istringstream lines(server.Command({"players"}));
        std::string header;
        std::getline(lines, header);
        for (std::string line; std::getline(lines, line);)
            ids.push_back(line.substr(0, line.find('\t')));
        return ids;
    }

    // The command takes a file, so the value is first written to one named after the key. The
    // stream is a temporary that closes at the end of its statement, so the text is complete
    // before the command reads it.
    void SetTitleData(const std::string& key, const std::string& value)
    {
        const std::filesystem::path file = world.Path() / (key + ".json");
        std::ofstream(file) << value;
        server.Command({"title-data", "set", key, file.string()});
    }

    /// The shared schedule with one entry, `eventId`, dated a day ago by the real clock: it runs now, whatever the day.
    void ScheduleFromYesterday(const std::string& eventId)
    {
        const std::time_t dayAgo = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - 24h);
        // Doubled braces are fmt's way to write one brace. Run on 5 January 2027 with "race_a",
        // this gives {"Schedules": [{"Date": "2027/01/04", "EventId": "race_a"}]}.
        SetTitleData("all_feature_timeline",
                     fmt::format(R"({{"Schedules": [{{"Date": "{:%Y/%m/%d}", "EventId": "{}"}}]}})",
                                 fmt::gmtime(dayAgo), eventId));
    }

    /// Wins `count` levels and goes on past the last, so that it counts.
    static void Play(Player& player, int count)
    {
        PlayLevels(player, count);
        player.Tap("Next");
        player.GetDevice().Wait(1);
    }

    /// The levels won and the coins, as saved.
    struct Standing {
        int won;
        int coins;
        bool operator==(const Standing&) const = default;
    };
    // Standing is nested in this class, so argument-dependent lookup finds this friend and a
    // failed comparison prints words instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Standing& standing)
    {
        return out << standing.won << " levels won, " << standing.coins << " coins";
    }
    static Standing Now()
    {
        const auto profile = UserProfile::Instance();
        // HighestLevel is the level to be played next, so a value of 3 means 2 levels won.
        return {profile->HighestLevel() - 1, profile->Coin()};
    }

    /// Waits until the player is in the tournament.
    static void InTheTournament(Player& player, std::string_view failure)
    {
        // The manager may not exist yet early in a run, so it is tested before it is asked. Code
        // that dereferences Instance() after this wait relies on it.
        WaitReally(
            player,
            [] { return TournamentManager::Instance() && TournamentManager::Instance()->HasJoinedTournament(); },
            failure);
    }

    /// Wins `count` levels in the tournament; its points for them.
    static int PlayForPoints(Player& player, int count)
    {
        Play(player, count);
        const int score = TournamentManager::Instance()->Score();
        // The score is read first; these two seconds then give it time to be posted before the
        // caller lets the device go.
        player.GetDevice().Wait(2);
        return score;
    }

    /// Launched on `folder` at `now`, the player is still in the tournament, and the rows that it fetches are a whole
    /// board with each of `points`' players at their points, and without `absent`.
    void ExpectTheBoard(const TempFolder& folder, DateTime now, const std::map<std::string, int>& points,
                        const std::string& absent = {})
    {
        // Compares addresses, so callers must pass the fixture's own `first` or `second`, not
        // another folder.
        SCOPED_TRACE(&folder == &first ? "on the first player's board" : "on the second player's board");
        Device device = Launch(folder, server.Url(), now);
        Player player(device);
        LoggedIn(player);
        InTheTournament(player, "still joined");
        TournamentManager& manager = *TournamentManager::Instance();
        // Empty until the callback runs, then true or false, so the wait also ends when the fetch
        // fails.
        std::optional<bool> fetched;
        manager.RequestTournamentData([&](bool isSuccess) { fetched = isSuccess; });
        WaitReally(
            player, [&] { return fetched.has_value(); }, "the rows come");
        // A fatal assertion leaves this helper but not the test that called it, which is why
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(*fetched);
        const auto& rows = manager.ListUserTournament;
        for (const auto& [id, brilliance] : points) {
            // Looks the row up by its Id alone; the order of the board is not checked.
            const auto row = std::ranges::find(rows, id, &UserTournamentData::Id);
            ASSERT_NE(row, rows.end()) << id;
            EXPECT_EQ(row->Brilliance, brilliance) << "the points posted";
        }
        if (!absent.empty())
            EXPECT_EQ(std::ranges::find(rows, absent, &UserTournamentData::Id), rows.end()) << absent;
        // The tests create two players at most, so nearly all of these rows belong to others, and
        // the count is the same whether or not `absent` is given.
        EXPECT_EQ(rows.size(), 80u);
    }

    // The server is built from this folder's path and declared after it, so it is destroyed first
    // and has its folder for its whole life.
    TempFolder world;
    ServerProcess server{world.Path()};
    TempFolder first;
    TempFolder second;
};

TEST_F(TogetherTest, TwoPlayersKeepTheirOwnDataAndMeetOnABoardAndInATournament)
{
    ScheduleFromYesterday("tnm_a");
    // The address is used here before Start, so it has to be settled when the ServerProcess is
    // constructed.
    SetTitleData("se_tnm_config", R"({"Configs": [{"EventId": "tnm_a", "Enable": true, "Duration": 72,
        "NotifyDuration": 24, "StartTime": "00:00", "AssetFolder": ")" +
                                      server.Url() + R"(/files/tournament/", "AssetVersion": "1"}]})");
    server.Start();

    // In order of launch: ids[0] is Ada's, on the first folder, and ids[1] is Bob's, on the
    // second.
    std::vector<std::string> ids;
    for (const auto& [folder, name] : {std::pair{&first, "Ada"}, std::pair{&second, "Bob"}}) {
        Device device = Launch(*folder, server.Url());
        Player player(device);
        ids.push_back(LoggedIn(player));
        // The record names its owner's id, so reading another account's data would give a
        // different text.
        const std::string mine = fmt::format(R"({{"Owner":"{}"}})", ids.back());
        const std::string decoration = fmt::format(
            R"({{"UserInfoData":{{"Name":"{}","CurrentTile":2,"CurrentBG":4,"CurrentAvatar":3,"Level":40}},"Version":2}})",
            name);
        ASSERT_TRUE(Ask(player, wire::UpdateUserData{.Data = {{"GameClassic", mine}, {"DecorationData", decoration}}}));
        const auto read = Ask(player, wire::GetUserData{.Keys = {"GameClassic"}});
        ASSERT_TRUE(read) << read.fault.Message;
        EXPECT_EQ(read->Data.at("GameClassic"), mine) << "each reads back what it saved, and only that";
        // What a first won level can give: the server refuses more from a new player.
        const int points = ids.size() == 1 ? 200 : 150;
        // The same points go to both statistics because the leaderboard below is read from
        // "Monthly" and the tournament from "Tournament".
        ASSERT_TRUE(Ask(player, wire::UpdateStatistics{.Statistics = {{"Monthly", points}, {"Tournament", points}}}));
        Run(player, "setupTournament", {{"Leaderboardname", "User7DaysActive"}});
    }
    ASSERT_NE(ids[0], ids[1]);
    // Exactly two accounts: neither first launch may have created more than one.
    EXPECT_THAT(Players(), testing::UnorderedElementsAreArray(ids));

    Device device = Launch(first, server.Url());
    Player player(device);
    EXPECT_EQ(LoggedIn(player), ids[0]) << "the same account on the next launch";
    // The game's own cloud save wrote its decoration record as it started again; this test's stands in for the
    // decoration feature, which is not built yet.
    ASSERT_TRUE(Ask(player, wire::UpdateUserData{.Data = {{"DecorationData", R"({"UserInfoData":{"Name":"Ada",)"
                                                                             R"("CurrentTile":2,"CurrentBG":4,)"
                                                                             R"("CurrentAvatar":3,"Level":40}})"}}}));
    const Json board = Run(player, "getLeaderboardV3", {{"Leaderboardname", "Monthly"}, {"PositionFrom", 0}});
    EXPECT_THAT(Column(board, "Name"), testing::ElementsAre("Ada", "Ada", "Bob")) << "the caller's row, then the board";
    EXPECT_THAT(Column(board, "Brilliance"), testing::ElementsAre("200", "200", "150"));
    const Json tournament = Run(player, "getUserDataTournament", {{"Leaderboardname", "Tournament"}});
    // Ada set her tournament up before Bob had an account, yet the group that she now reads must
    // hold both ids.
    EXPECT_THAT(Column(tournament, "Id"), testing::UnorderedElementsAreArray(ids)) << tournament.Dump();
}

/// Remembers the addresses that the game fetches its files from.
class RecordingFiles final : public WebFiles {
public:
    explicit RecordingFiles(std::shared_ptr<WebFiles> inner) : inner(std::move(inner)) {}
    std::shared_ptr<WebFetch> Get(const std::string& url) override
    {
        // Recorded before the request is passed on, so an address counts even if its fetch fails.
        // The test needs this to see the tournament trying pictures that do not exist.
        urls.push_back(url);
        return inner->Get(url);
    }
    // Counts requests whose address contains `part`. An address asked for twice counts twice, so a
    // repeated download shows up.
    int Count(std::string_view part) const
    {
        return int(
            std::ranges::count_if(urls, [&](const std::string& url) { return url.find(part) != std::string::npos; }));
    }
    std::vector<std::string> urls;

private:
    std::shared_ptr<WebFiles> inner;
};

TEST_F(TogetherTest, AnEventTypesPicturesComeOncePerVersionAndOneThatFailsLeavesItsTypeOffAndAnotherOn)
{
    // Both began on Monday; the game and the server stand on Tuesday.
    SetTitleData("all_feature_timeline", R"({"Schedules": [{"Date": "2027/01/04", "EventId": "tnm_a"},
        {"Date": "2027/01/04", "EventId": "race_a"}]})");
    // The tournament's folder is one that the server does not have: each of its pictures answers "not found".
    SetTitleData("se_tnm_config", R"({"Configs": [{"EventId": "tnm_a", "Enable": true, "Duration": 72,
        "NotifyDuration": 24, "StartTime": "00:00", "AssetFolder": ")" +
                                      server.Url() + R"(/files/no_such_event/", "AssetVersion": "1"}]})");
    // The same moment as Launch's default time, so the server and the game agree on which events
    // are running.
    server.PinClock("2027-01-05 10:00");
    server.Start();
    const auto race = [] { return WordRaceManager::Instance(); };
    const auto tournament = [] { return TournamentManager::Instance(); };
    const std::filesystem::path raceCache = first.Path() / "WordRace" / "ImageCache" / "race_a";
    std::string version;
    // The first launch fills the race's picture cache and the second has to live on it. The data
    // folder stays, while the recorder is new each time, so its counts start from zero.
    for (const int launch : {1, 2}) {
        Device device = Launch(first, server.Url());
        const auto files = std::make_shared<RecordingFiles>(Platform().webFiles);
        // Put in place before the login, so that the picture requests that follow pass through the
        // recorder.
        Platform().webFiles = files;
        Player player(device);
        LoggedIn(player);
        // Needed once: the level reached is kept in the data folder for the second launch.
        if (launch == 1) {
            ReachLevel(player, 25);
            UserProfile::Instance()->SetHighestLevel(25);
        }
        GameE().OnUserBackToMainMenu();
        WaitReally(
            player, [&] { return race() && race()->IsEnableButton(); }, "the race shows");
        WaitReally(
            player, [&] { return tournament() && tournament()->PlayingEvent && files->Count("no_such_event") > 0; },
            "the tournament tries its pictures");
        // The checks below are that something did not happen, so a type switched on by mistake
        // gets time to show itself first.
        player.GetDevice().Wait(2);
        EXPECT_FALSE(tournament()->IsAssetsReady());
        EXPECT_FALSE(tournament()->IsEnableTournamentButton()) << "a type without its pictures stays off";
        // With no version file the failed set does not pass for a cached one. The second launch
        // depends on this, since it waits for the tournament's pictures to be requested again.
        EXPECT_FALSE(
            std::filesystem::exists(first.Path() / "Tournament" / "ImageCache" / "tnm_a" / "AssetVersion.txt"));
        EXPECT_TRUE(race()->IsAssetsReady());
        EXPECT_TRUE(race()->GetSprite(WordRaceAsset::racing_board)) << "the race draws its downloaded board";
        if (launch == 1) {
            EXPECT_EQ(files->Count("/files/word_race/"), WordRaceAssetCount) << "each picture once";
            // If the file cannot be read, the text stays empty and the next expectation fails.
            std::ifstream(raceCache / "AssetVersion.txt") >> version;
            EXPECT_FALSE(version.empty()) << "the race's pictures are kept in its own folder of the data folder";
            EXPECT_TRUE(std::filesystem::exists(raceCache / "racing_board.png"));
        } else {
            EXPECT_EQ(files->Count("/files/word_race/"), 0) << "a current cache makes no request";
        }
    }
}

TEST_F(TogetherTest, APinnedClockIsEveryPlayersCalendarAndStaysPinnedThroughARestart)
{
    constexpr std::int64_t Tuesday = 1'799'143'200'000; // 2027-01-05 10:00 UTC
    // Seven days are 604'800'000 milliseconds, which makes this 1'799'748'000'000.
    constexpr std::int64_t NextTuesday = Tuesday + std::int64_t{7} * 24 * 3600 * 1000;
    server.PinClock("2027-01-05 10:00");
    server.Start();
    Device device = Launch(first, server.Url());
    Player player(device);
    LoggedIn(player);
    const auto pinned = Ask(player, wire::GetServerTime{});
    ASSERT_TRUE(pinned);
    // Exact equality is possible because a pinned clock stands still: the time between the pin and
    // the request is not added.
    EXPECT_EQ(pinned->Milliseconds, Tuesday);

    // Moved while the server runs; the very next request has to see the new time without a
    // restart.
    server.PinClock("2027-01-12 10:00");
    const auto moved = Ask(player, wire::GetServerTime{});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Milliseconds, NextTuesday);

    server.Kill();
    server.Start();
    // The restarted process was given no new pin, so the time must have been kept outside the
    // process that was killed.
    EXPECT_EQ(server.ServerTime(), NextTuesday);
}

TEST_F(TogetherTest, TwoPlayersOfTheGameJoinOneTournamentAndSeeEachOthersPoints)
{
    // Announced now and starting tomorrow by the server's real clock; each game lives on its own clock.
    const auto now = std::chrono::system_clock::now();
    // Derived from the same reading of the clock as `announced` below, so midnight cannot fall
    // between the two and shift the start by a day.
    const std::time_t tomorrow = std::chrono::system_clock::to_time_t(now + 24h);
    SetTitleData(
        "all_feature_timeline",
        fmt::format(R"({{"Schedules": [{{"Date": "{:%Y/%m/%d}", "EventId": "tnm_a"}}]}})", fmt::gmtime(tomorrow)));
    // The operator's text names the pictures by their address on the server.
    SetTitleData("se_tnm_config", R"({"Configs": [{"EventId": "tnm_a", "Enable": true, "Duration": 72,
        "NotifyDuration": 48, "StartTime": "00:00", "AssetFolder": ")" +
                                      server.Url() + R"(/files/tournament/", "AssetVersion": "1", "Rank": [1, 80],
        "RankReward": [100, 10]}]})");
    server.Start();
    const std::time_t real = std::chrono::system_clock::to_time_t(now);
    const std::tm today = fmt::gmtime(real);
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    const DateTime announced(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, today.tm_hour, today.tm_min);
    // Noon of the next day, after the event's start at 00:00. If `announced` is 5 January 15:30,
    // Date() gives 5 January 00:00 and the result is 6 January 12:00.
    const DateTime running = announced.Date().AddDays(1).AddHours(12);
    const auto manager = [] { return TournamentManager::Instance(); };

    // Both come while the tournament is announced, so that each is known to the server as an active player.
    std::vector<std::string> ids;
    for (const TempFolder* folder : {&first, &second}) {
        Device device = Launch(*folder, server.Url(), announced);
        Player player(device);
        ids.push_back(LoggedIn(player));
        ReachLevel(player, 25);
        WaitReally(
            player, [&] { return manager() && manager()->IsCountDown(); }, "the tournament is announced");
        player.GetDevice().Wait(2);
    }

    std::map<std::string, int> points;
    for (const TempFolder* folder : {&first, &second}) {
        Device device = Launch(*folder, server.Url(), running);
        Player player(device);
        LoggedIn(player);
        InTheTournament(player, "the tournament joined");
        // The first player joins before the second has played in the tournament, yet the group
        // must already hold both ids. It is a superset because the group has other members too.
        EXPECT_THAT(manager()->TournamentDataIns->UserIDs, testing::IsSupersetOf(ids));
        // Two levels for the first player and one for the second give different totals, so rows
        // with their points swapped would be noticed.
        points[folder == &first ? ids[0] : ids[1]] = PlayForPoints(player, folder == &first ? 2 : 1);
    }
    ASSERT_GT(points[ids[0]], points[ids[1]]);

    // The first player's earlier run ended before the second had any points, so both are launched
    // again, an hour later, to fetch the board afresh.
    for (const TempFolder* folder : {&first, &second})
        ASSERT_NO_FATAL_FAILURE(ExpectTheBoard(*folder, running.AddHours(1), points));
}

TEST_F(TogetherTest, OfTwoPlayersWhoJoinARunningTournamentAtDifferentTimesTheLaterSeesTheEarliersPoints)
{
    // The week's tournament of the server's own schedule has run since Monday; neither player saw it announced.
    const DateTime tuesday(2027, 1, 5, 10);
    // The minutes are fixed at 00, which fits because the moments used here are full hours: an
    // hour after `tuesday` gives "2027-01-05 11:00".
    const auto at = [](const DateTime& time) {
        return fmt::format("{:04}-{:02}-{:02} {:02}:00", time.Year(), time.Month(), time.Day(), time.Hour());
    };
    server.PinClock(at(tuesday));
    server.Start();

    std::vector<std::string> ids;
    std::map<std::string, int> points;
    for (const TempFolder* folder : {&first, &second}) {
        // One comes in the morning, the other an hour later.
        const DateTime now = tuesday.AddHours(double(ids.size()));
        // `ids` holds none on the first pass and one on the second, so the players come at 10:00
        // and 11:00. The server's clock is moved along before each launch to match the game's.
        server.PinClock(at(now));
        Device device = Launch(*folder, server.Url(), now);
        Player player(device);
        ids.push_back(LoggedIn(player));
        ReachLevel(player, 25);
        InTheTournament(player, "the tournament joined");
        points[ids.back()] = PlayForPoints(player, folder == &first ? 2 : 1);
    }
    ASSERT_GT(points[ids[0]], points[ids[1]]);

    const DateTime later = tuesday.AddHours(3);
    server.PinClock(at(later));
    // The board shows the group as each player's join listed it: the one who came later sees the one before, not
    // the other way round.
    ASSERT_NO_FATAL_FAILURE(ExpectTheBoard(second, later, points));
    // The expected points are cut down to the first player's own, and the second's id must be
    // missing although the board is still full.
    ASSERT_NO_FATAL_FAILURE(ExpectTheBoard(first, later, {{ids[0], points[ids[0]]}}, ids[1]));
}

TEST_F(TogetherTest, AnOperatorWhoRequiresANewerBuildHoldsThePlayerAtTheUpdatePopup)
{
    SetTitleData("playfab_version", R"({"AndroidVersion": "2.18.0-690", "IosVersion": "", "ForceUpdate": true})");
    server.Start();
    Device device = Launch(first, server.Url());
    Player player(device);
    // The requirement comes from the server, so the popup is awaited in real time.
    player.ExpectReally("UPDATE REQUIRED");
    player.Expect("Visit the store to download and update.");
    player.Tap("UPDATE");
    device.Wait(1);
    // Pressing the button must not dismiss the popup, or the player could go on with the old
    // build.
    player.Expect("UPDATE REQUIRED");
}

TEST_F(TogetherTest, TheGamePlaysWholeWithTheServerDownAtStartAndLogsInWhenItComes)
{
    Device device = Launch(first, server.Url());
    Player player(device);
    // LoggedIn would wait in vain here, as no server is running yet.
    BackendController& controller = Controller(player);
    Play(player, 2);
    // Confirms that the two levels really were played without a login.
    EXPECT_FALSE(controller.IsLoginWithBackend());
    const Standing played = Now();
    EXPECT_EQ(played.won, 2);

    server.Start();
    // The game has not been relaunched, so the login has to come from the running game trying
    // again.
    const std::string id = LoggedIn(player);
    EXPECT_THAT(Players(), testing::ElementsAre(id));
    Play(player, 1);
    EXPECT_EQ(Now().won, 3);
    // The third level may add coins, so equality is not asked for; fewer coins would mean that the
    // late login had replaced what was earned offline.
    EXPECT_GE(Now().coins, played.coins);
}

TEST_F(TogetherTest, TheGameGoesOnWhenTheServerIsKilledAndTakesItsSessionUpAgainWhenItIsBack)
{
    server.Start();
    // Kept outside the block because both are compared after the first run's device is gone.
    Standing before{};
    std::string id;
    {
        Device device = Launch(first, server.Url());
        Player player(device);
        id = LoggedIn(player);
        Play(player, 1);

        server.Kill();
        // A real clock, so the limit below measures actual time and not the game's.
        const auto killed = std::chrono::steady_clock::now();
        const auto lost = Ask(player, wire::GetUserData{.Keys = {"GameClassic"}});
        EXPECT_EQ(lost.fault.Code, wire::Errors::ConnectionFailed);
        EXPECT_LT(std::chrono::steady_clock::now() - killed, 5s) << "a lost server fails at once, not at the time-out";
        Play(player, 1);

        server.Start();
        // Each poll sends a complete request and waits for its end. A failed one leaves the value
        // empty, and the next poll asks again.
        WaitReally(
            player, [&] { return Ask(player, wire::GetUserData{.Keys = {"GameClassic"}}).value.has_value(); },
            "requests are answered again once the server is back");
        EXPECT_EQ(Controller(player).GetBackendUserId(), id) << "the same session";
        Play(player, 1);
        before = Now();
        // One level before the kill, one while the server was away and one after its return.
        EXPECT_EQ(before.won, 3);
    }
    Device device = Launch(first, server.Url());
    Player player(device);
    EXPECT_EQ(LoggedIn(player), id);
    EXPECT_EQ(Now(), before) << "nothing of the run is lost";
    EXPECT_THAT(Players(), testing::ElementsAre(id));
}

TEST_F(TogetherTest, TheGamePlaysWholeOnAServerWhoseEveryAnswerIsFiveSecondsLate)
{
    server.Start();
    Standing before{};
    std::string id;
    {
        // Declared before the device, so the proxy outlives the game that talks through it. The
        // second launch below goes straight to the server, which shows what really arrived there.
        const DelayingProxy slow(server.Port(), 5s);
        Device device = Launch(first, slow.Url());
        Player player(device);
        id = LoggedIn(player);
        Play(player, 2);
        before = Now();
        EXPECT_EQ(before.won, 2);

        // Late, but within every request's time.
        const auto sent = std::chrono::steady_clock::now();
        const auto saved = Ask(player, wire::UpdateUserData{.Data = {{"GameClassic", R"({"HighestLevel":3})"}}});
        EXPECT_TRUE(saved) << saved.fault.Message;
        // An answer in less than the delay would mean that the request had not gone through the
        // proxy.
        EXPECT_GE(std::chrono::steady_clock::now() - sent, 5s);
    }
    Device device = Launch(first, server.Url());
    Player player(device);
    EXPECT_EQ(LoggedIn(player), id);
    EXPECT_EQ(Now(), before) << "nothing of the run is lost";
    const auto read = Ask(player, wire::GetUserData{.Keys = {"GameClassic"}});
    ASSERT_TRUE(read) << read.fault.Message;
    EXPECT_EQ(read->Data.at("GameClassic"), R"({"HighestLevel":3})");
    EXPECT_THAT(Players(), testing::ElementsAre(id));
}

/// The real calendar's moment, which the server's race follows.
DateTime RealNow()
{
    // Whole seconds since the epoch, which makes the result UTC like the schedule dates written
    // with gmtime.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return DateTime::UnixEpoch().AddSeconds(double(seconds));
}

// Dereferences without a check, so it may be used only once the manager exists; ToTheRace waits
// for that.
WordRaceManager& Race()
{
    return *WordRaceManager::Instance();
}

TEST_F(TogetherTest, TwoPlayersRaceAndSeeEachOthersProgressAndTheFirstToTheGoalWins)
{
    ScheduleFromYesterday("race_a");
    server.Start();
    // From the home screen, in the race, with `won` more levels won in it.
    const auto race = [](Player& player, int won) {
        ToTheRace(player);
        // A player launched again on the same folder is still in the race and must not join a
        // second time.
        if (!Race().HasJoinedRace())
            JoinTheRace(player);
        // The levels are added straight to the race's score, without playing them.
        for (int level = 0; level < won; ++level)
            Race().AddScore(1, false);
        // The score in the race counts from joining, while the server holds the running total, so
        // the start score is added back: 2 levels on a start of 0 make 2.
        const int total = Race().WordRaceDataIns->Score + Race().WordRaceDataIns->UserStartScores.front();
        WaitReally(
            player,
            [&] {
                // Asks the server anew on every poll; the first row is read as the caller's own.
                const Json rows = Run(player, "getUserDataWordRaceV2", {{"Leaderboardname", "WordRace"}});
                return Column(rows, "Brilliance").front() == std::to_string(total);
            },
            "the score is posted");
        bool refreshed = false;
        // Fetched after the player's own score has reached the server, so that the racers' list is
        // current when the lambda returns.
        Race().RequestWordRaceData(
            false, [&] { refreshed = true; }, true);
        WaitReally(
            player, [&] { return refreshed; }, "the racers come");
    };
    const auto progressOf = [](const std::string& id) {
        for (const auto& racer : Race().ListUserWordRace())
            if (racer.Id == id)
                return racer.Brilliance;
        // Distinguishes someone who is not among the racers from a racer who has made no progress,
        // which is 0.
        return -1;
    };

    std::string ada;
    std::string bob;
    {
        Device device = Launch(first, server.Url(), RealNow());
        Player player(device);
        ada = LoggedIn(player);
        race(player, 2);
    }
    {
        Device device = Launch(second, server.Url(), RealNow());
        Player player(device);
        bob = LoggedIn(player);
        race(player, 0);
        // Ada's 2 levels were won before Bob joined and count as her start in his race: 2 - 2 = 0.
        EXPECT_EQ(progressOf(ada), 0) << "Ada races with Bob, counted from when he joined";
    }
    {
        Device device = Launch(first, server.Url(), RealNow());
        Player player(device);
        race(player, 0);
        EXPECT_EQ(progressOf(bob), 0) << "Bob has joined Ada's race";
    }
    {
        Device device = Launch(second, server.Url(), RealNow());
        Player player(device);
        race(player, 3);
    }
    const int goal = WordRaceManager::LevelGoal();
    {
        Device device = Launch(first, server.Url(), RealNow());
        Player player(device);
        // Ada already has 2 levels from her first run, so these bring her exactly to the goal.
        race(player, goal - 2);
        EXPECT_EQ(progressOf(bob), 3) << "Ada sees Bob's levels";
        EXPECT_TRUE(Race().IsRaceCompleted());
        GameE().OnWordRaceDataChanged();
        // Read before the reward is collected, so that the 400 coins are checked as a difference.
        const int coins = UserProfile::Instance()->Coin();
        OpenTheRaceResult(player);
        // Ranks count from zero.
        EXPECT_EQ(Race().Player().Rank, 0) << "the first to the goal";
        player.Tap("Collect");
        player.GetDevice().Wait(3);
        EXPECT_EQ(UserProfile::Instance()->Coin(), coins + 400);
    }
    {
        Device device = Launch(second, server.Url(), RealNow());
        Player player(device);
        race(player, 0);
        // Ada's total equals the goal, and the 2 levels from before Bob joined are taken off in
        // his view.
        EXPECT_EQ(progressOf(ada), goal - 2) << "Bob sees Ada's levels since he joined";
        // Bob's 3 levels are short of the goal, and Ada's win does not end the race for him.
        EXPECT_FALSE(Race().IsRaceCompleted()) << "Bob races on";
    }
}

TEST_F(TogetherTest, WithTheServerDownAtJoiningTheRaceStaysUnjoinedAndIsJoinedOnceItIsBack)
{
    ScheduleFromYesterday("race_a");
    server.Start();
    Device device = Launch(first, server.Url(), RealNow());
    Player player(device);
    ToTheRace(player);
    CloseTheRaceIntroduction(player);

    server.Kill();
    Race().StartNewRace({});
    // Right after the call the race would be unjoined in any case, so the attempt gets time to
    // fail before the check means anything.
    player.GetDevice().Wait(40);
    EXPECT_FALSE(Race().HasJoinedRace()) << "no race without its racers";
    // A failed join must leave no start scores behind, since later scores are reckoned from them.
    EXPECT_TRUE(Race().WordRaceDataIns->UserStartScores.empty());

    server.Start();
    WaitReally(
        player,
        [] {
            // The condition acts as well as asks: each poll starts the join again, so an attempt
            // that comes too early for the server costs just another poll.
            Race().StartNewRace({});
            return Race().HasJoinedRace();
        },
        "the race is joined once the server is back");
    EXPECT_FALSE(Race().WordRaceDataIns->UserStartScores.empty());
}

} // namespace
} // namespace quorvel
