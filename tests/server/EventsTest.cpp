/*
 * Tests which timed event is current and how tournament and race groups hold together from setup
 * to reset. The first test calls the selection directly with fixed JSON; the others call server
 * functions through clients, against a schedule written into the shared title data, and move the
 * fixture's clock to reach later stages. A setup call binds a player to a group, reads of the
 * event's own statistic then answer that group, and a reset unbinds the caller alone. So a test
 * posts a player's level first, sets up next, and reads points after that.
 */
#include "server/functions/Events.h"

#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/db/PlayerData.h"
#include "wire/Errors.h"
#include "wire/PlayerData.h"

#include <gmock/gmock.h>

namespace quorvel::server {
namespace {

// In milliseconds, the unit of the clock: 3,600,000.
constexpr std::int64_t Hour = 3600 * 1000;

// Dereferences without a check, so the text must be valid JSON; it is meant for literals in the
// tests.
Json Parsed(std::string_view text)
{
    return *Json::Parse(text);
}

TEST(OccurrenceTest, TheFirstEnabledEntryWhoseWindowHoldsNowIsCurrent)
{
    // The "default" entry fills in what another leaves out: "a" takes all three values from it,
    // while "b" sets its own duration and start and takes only the 24 hours of notice. "off" has
    // no Enable and is passed over.
    const Json types = Parsed(R"({"Configs": [
        {"EventId": "default", "Duration": 48, "NotifyDuration": 24, "StartTime": "10:30"},
        {"EventId": "a", "Enable": true}, {"EventId": "b", "Enable": true, "Duration": 72, "StartTime": "00:00"},
        {"EventId": "off"}]})");
    // The hour in a date does not decide the start: "a" is listed for 23:00 but starts at its
    // type's 10:30, as its id shows. "other" has no type entry and is skipped. "b" starts at
    // midnight, and its id carries no time.
    const Json schedule = Parsed(R"({"Schedules": [
        {"Date": "2027/01/10", "EventId": "other"}, {"Date": "2027/01/10-08:00", "EventId": "off"},
        {"Date": "2027/01/10-23:00", "EventId": "a"}, {"Date": "2027/01/11", "EventId": "b"}]})");
    const std::int64_t day10 = 1'799'539'200'000; // 2027-01-10 00:00 UTC
    // The window runs from the notice to the end, the end excluded. For "a" that is 10:30 on the
    // 9th (day10 - 13.5 h) up to 10:30 on the 12th (day10 + 58.5 h); for "b", day10 up to day10 +
    // 96 h. At 48 h both hold, and "a" wins because it is listed first.
    const struct {
        std::int64_t now;
        std::string id;
    } cases[] = {
        {day10 - 14 * Hour, ""},
        {day10 - 13 * Hour - 30 * 60 * 1000, "a_20270110-1030"},
        {day10 + 11 * Hour, "a_20270110-1030"},
        {day10 + 58 * Hour, "a_20270110-1030"},
        {day10 + 58 * Hour + 30 * 60 * 1000, "b_20270111"},
        {day10 + 48 * Hour, "a_20270110-1030"},
        {day10 + 95 * Hour, "b_20270111"},
        {day10 + 96 * Hour, ""},
    };
    for (const auto& [now, id] : cases) {
        const std::optional<Occurrence> found = CurrentOccurrence(schedule, types, now);
        // The label is in whole hours, cut toward zero: -13.5 prints as -13, and both 58 and 58.5
        // print as 58.
        EXPECT_EQ(found ? found->id : "", id) << (now - day10) / Hour;
    }
    // A schedule without entries is no error; there is simply no current event.
    EXPECT_FALSE(CurrentOccurrence(Json(), types, day10));
}

struct Player {
    std::unique_ptr<TestClient> client;
    std::string id;
};

class EventsTest : public ServerTest {
protected:
    // The residents fill up the groups, so the expected sizes below are 30 plus the real players.
    ServerOptions Options() override { return {.residents = 30}; }

    // At the pinned time both events run: the tournament from 10:00 on the 14th for 72 hours, to
    // 10:00 on the 17th, and the race on the 15th.
    void Prepare() override
    {
        // The pinned clock is 2027-01-15 08:00 UTC.
        SetTitleData("all_feature_timeline", R"({"Schedules": [{"Date": "2027/01/14", "EventId": "tnm_a"},
            {"Date": "2027/01/15", "EventId": "race_a"}]})");
        SetTitleData("se_tnm_config", R"({"Configs": [{"EventId": "tnm_a", "Enable": true, "Duration": 72,
            "NotifyDuration": 24, "StartTime": "10:00"}]})");
        SetTitleData("se_race_config", R"({"Configs": [{"EventId": "race_a", "Enable": true, "Duration": 24}]})");
    }

    // Writes straight to the database, past the client calls. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    void SetTitleData(const std::string& key, const std::string& value)
    {
        ASSERT_TRUE(server->GetContext().database->Write([&](db::Transaction& transaction) {
            return db::WriteShared(transaction, db::Shared::TitleData, key, value, true);
        }));
    }

    // Posting the activity statistic does two things at once: it marks the player active at the
    // clock's present time and gives the level by which groups are made.
    Player Join(int level)
    {
        Player player{Connect(), ""};
        player.id = player.client->LoginWithDevice();
        Post(player, "User7DaysActive", level);
        return player;
    }

    static void Post(Player& player, const std::string& name, int value)
    {
        ASSERT_TRUE(player.client->Call(wire::UpdateStatistics{.Statistics = {{name, value}}}));
    }

    // The board picks the view. With the activity statistic, getUserDataTournament answers the
    // players by level, the caller first; with the event's own statistic it answers the points and
    // ranks of the group bound by setup.
    static Reply<Json> Run(Player& player, const std::string& function, const std::string& board)
    {
        return player.client->CallFunction(function,
                                           Json(Json::Object{{"inputValue", ""}, {"Leaderboardname", board}}));
    }

    // Keeps the order of the rows, which several tests rely on. A failed call is recorded as a
    // failure and gives an empty list, so the size checks after it fail too.
    static std::vector<std::string> Ids(const Reply<Json>& rows)
    {
        std::vector<std::string> ids;
        EXPECT_TRUE(rows) << (rows.fault ? rows.fault->Message : "");
        if (rows && rows->AsArray()) {
            for (const Json& row : *rows->AsArray())
                ids.push_back(*row["Id"].AsText());
        }
        return ids;
    }

    // The reply must hold an array, so a reply in doubt goes through Ids first. A missing player
    // records a failure, and the -1 matches none of the expected points.
    static std::int64_t PointsOf(const Reply<Json>& rows, const std::string& id)
    {
        for (const Json& row : *rows->AsArray()) {
            if (*row["Id"].AsText() == id)
                return *row["Brilliance"].AsInteger();
        }
        ADD_FAILURE() << id << " is not listed";
        return -1;
    }
};

QUORVEL_ON_BOTH_KINDS(EventsTest);

TEST_P(EventsTest, ATournamentGroupsActivePlayersOfNearLevelsAndKeepsItsPlayersAfterItsEnd)
{
    // Idle posts before the clock moves on 8 days, which puts the post outside the 7 days that
    // count as active.
    Player idle = Join(50);
    clock->Set(clock->Now() + 8 * 24 * Hour);
    Player ada = Join(50);
    Player bob = Join(52);
    // The schedule's occurrence ran 8 days ago; give one that runs now.
    SetTitleData("all_feature_timeline", R"({"Schedules": [{"Date": "2027/01/22", "EventId": "tnm_a"}]})");

    const Reply<Json> group = Run(ada, "getUserDataTournament", "User7DaysActive");
    const std::vector<std::string> active = Ids(group);
    ASSERT_EQ(active.size(), 32U) << "the caller, bob and the 30 residents";
    EXPECT_EQ(active[0], ada.id);
    EXPECT_EQ(std::ranges::count(active, bob.id), 1);
    EXPECT_EQ(std::ranges::count(active, idle.id), 0) << "not active in the last 7 days";
    std::int64_t distance = 0;
    // Row 0 is the caller, so the check starts at 1. The distance from level 50 may stay equal or
    // grow from row to row but not shrink: bob, at 52, must come before anyone 3 or more levels
    // away.
    for (std::size_t index = 1; index < active.size(); ++index) {
        const std::int64_t level = *(*group->AsArray())[index]["Brilliance"].AsInteger();
        EXPECT_GE(std::abs(level - 50), distance) << "the nearest level first";
        distance = std::abs(level - 50);
    }

    ASSERT_TRUE(Run(ada, "setupTournament", "User7DaysActive"));
    ASSERT_TRUE(Run(bob, "setupTournament", "User7DaysActive"));
    ASSERT_TRUE(Run(bob, "setupTournament", "User7DaysActive")) << "setting up again changes nothing";
    // Posted after the setup, so the points count for the tournament ada is bound to. Bob posts
    // none and must be listed with 0.
    Post(ada, "Tournament", 40);
    const Reply<Json> board = Run(bob, "getUserDataTournament", "Tournament");
    const std::vector<std::string> bound = Ids(board);
    EXPECT_EQ(bound.size(), 32U);
    EXPECT_EQ(PointsOf(board, ada.id), 40);
    EXPECT_EQ(PointsOf(board, bob.id), 0);
    std::vector<std::int64_t> ranks;
    for (const Json& row : *board->AsArray())
        ranks.push_back(*row["Rank"].AsInteger());
    // The rows need not come in rank order. Sorted, the ranks must read 0 to 31, which shows that
    // they start at 0 and that equal points still get ranks of their own.
    std::ranges::sort(ranks);
    for (std::size_t rank = 0; rank < ranks.size(); ++rank)
        EXPECT_EQ(ranks[rank], std::int64_t(rank));

    // After the end the same players are answered, the residents' points held at the end.
    clock->Set(clock->Now() + 5 * 24 * Hour);
    // The clock stands at 08:00 on the 28th. The tournament began at 10:00 on the 22nd and, after
    // 72 hours, ended at 10:00 on the 25th.
    const Reply<Json> ended = Run(bob, "getUserDataTournament", "Tournament");
    EXPECT_EQ(Ids(ended).size(), 32U);
    clock->Set(clock->Now() + 5 * 24 * Hour);
    // Takes id, rank and points together, in row order, so a resident who gained a point after the
    // end would show up as a difference.
    const auto standings = [](const Reply<Json>& rows) {
        std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> each;
        for (const Json& row : *rows->AsArray())
            each.emplace_back(*row["Id"].AsText(), *row["Rank"].AsInteger(), *row["Brilliance"].AsInteger());
        return each;
    };
    EXPECT_EQ(standings(Run(bob, "getUserDataTournament", "Tournament")), standings(ended));

    // A reset drops the caller's list only.
    ASSERT_TRUE(Run(ada, "resetTournament", "User7DaysActive"));
    // Ada gets NotFound here because her list is gone. Two lines on, the same code has another
    // cause: no event is scheduled for the clock's date, so there is nothing to set up.
    EXPECT_EQ(Run(ada, "getUserDataTournament", "Tournament").Code(), wire::Errors::NotFound);
    EXPECT_EQ(Ids(Run(bob, "getUserDataTournament", "Tournament")).size(), 32U);
    EXPECT_EQ(Run(ada, "setupTournament", "User7DaysActive").Code(), wire::Errors::NotFound) << "none runs now";
}

/// More players than one address may log in in a minute.
class CrowdedEventsTest : public EventsTest {
protected:
    ServerOptions Options() override
    {
        // Builds on the base options so that the 30 residents stay; the limit has to go because
        // the test below logs in 81 players.
        ServerOptions options = EventsTest::Options();
        options.liftAttemptLimits = true;
        return options;
    }
};

QUORVEL_ON_BOTH_KINDS(CrowdedEventsTest);

TEST_P(CrowdedEventsTest, PlayersWhoJoinLaterShareTheFirstOnesGroupUntilItIsFull)
{
    Player ada = Join(50);
    ASSERT_TRUE(Run(ada, "setupTournament", "User7DaysActive"));
    // Read after the setup, so this is already ada's bound group; it is kept to compare with
    // bob's.
    const std::vector<std::string> alone = Ids(Run(ada, "getUserDataTournament", "User7DaysActive"));
    ASSERT_EQ(alone.size(), 31U) << "the caller and the residents";
    EXPECT_EQ(alone[0], ada.id);

    // An hour on, a player who was not there when the group was made.
    clock->Set(clock->Now() + Hour);
    Player bob = Join(10);
    ASSERT_TRUE(Run(bob, "setupTournament", "User7DaysActive"));
    Post(ada, "Tournament", 40);
    Post(bob, "Tournament", 30);
    const std::vector<std::string> group = Ids(Run(bob, "getUserDataTournament", "User7DaysActive"));
    EXPECT_EQ(group.size(), 32U);
    // The two share a group, but each caller is put first in their own view of it.
    EXPECT_EQ(group[0], bob.id);
    EXPECT_THAT(group, testing::IsSupersetOf(alone)) << "bob is in ada's group";
    for (Player* player : {&ada, &bob}) {
        const Reply<Json> board = Run(*player, "getUserDataTournament", "Tournament");
        EXPECT_EQ(PointsOf(board, ada.id), 40);
        EXPECT_EQ(PointsOf(board, bob.id), 30);
    }

    // Real players fill the group, pushing the residents off its rows; the next one starts a group of their own.
    // Each goes once set up: an address keeps only so many sockets open.
    std::vector<std::string> others;
    // 78 more join ada and bob, which makes 80 real players, the size of a full group. They post
    // no level, so setup must work without one.
    for (int index = 0; index < 78; ++index) {
        Player other{Connect(), ""};
        other.id = other.client->LoginWithDevice();
        ASSERT_TRUE(Run(other, "setupTournament", "User7DaysActive"));
        others.push_back(other.id);
    }
    const std::vector<std::string> full = Ids(Run(ada, "getUserDataTournament", "Tournament"));
    // With 80 real players there is no row left for a resident. The loop after it makes sure that
    // each newcomer is there exactly once.
    EXPECT_EQ(full.size(), 80U);
    for (const std::string& other : others)
        EXPECT_EQ(std::ranges::count(full, other), 1) << other;
    Player late{Connect(), ""};
    late.id = late.client->LoginWithDevice();
    ASSERT_TRUE(Run(late, "setupTournament", "User7DaysActive"));
    const std::vector<std::string> own = Ids(Run(late, "getUserDataTournament", "Tournament"));
    // A fresh group of 1 + 30. The two checks that follow look from both sides: ada is not in the
    // new group, and the late player is not in the full one.
    EXPECT_EQ(own.size(), 31U) << "the late player and the residents";
    EXPECT_EQ(std::ranges::count(own, ada.id), 0);
    EXPECT_EQ(std::ranges::count(Ids(Run(ada, "getUserDataTournament", "Tournament")), late.id), 0);
}

TEST_P(EventsTest, ARaceKeepsItsRacersForTheWholeRace)
{
    Player ada = Join(10);
    Player bob = Join(12);
    ASSERT_TRUE(Run(ada, "setupWordRaceV2", "WordRaceActiveUsers"));
    ASSERT_TRUE(Run(bob, "setupWordRaceV2", "WordRaceActiveUsers"));
    // The two boards differ in form: the activity board lists the 2 opponents without the caller,
    // the race's own board lists all 3 racers with the caller first.
    const std::vector<std::string> opponents = Ids(Run(bob, "getUserDataWordRaceV2", "WordRaceActiveUsers"));
    ASSERT_EQ(opponents.size(), 2U);
    EXPECT_EQ(opponents[0], ada.id) << "a real racer of the same race first";
    const std::vector<std::string> adaRace = Ids(Run(ada, "getUserDataWordRaceV2", "WordRace"));
    ASSERT_EQ(adaRace.size(), 3U);
    EXPECT_EQ(adaRace[0], ada.id);

    Post(ada, "WordRace", 5);
    // It is now 14:00 on the same day, so the race still runs. Setting up again must not draw new
    // opponents, although time has passed and ada has points.
    clock->Set(clock->Now() + 6 * Hour);
    ASSERT_TRUE(Run(bob, "setupWordRaceV2", "WordRaceActiveUsers"));
    const Reply<Json> race = Run(bob, "getUserDataWordRaceV2", "WordRace");
    EXPECT_EQ(Ids(race), (std::vector<std::string>{bob.id, opponents[0], opponents[1]}));
    EXPECT_EQ(PointsOf(race, ada.id), 5);
    // Bob has won nothing yet: he is behind every racer who has, and ahead of those who have not, being listed first.
    const auto ahead = std::ranges::count_if(
        *race->AsArray(), [](const Json& row) { return row["Brilliance"].AsInteger().value_or(0) > 0; });
    // Ranks start at 0, so bob's rank equals the number of racers with points. If ada has 5 and
    // the third racer 0, one is ahead and bob's rank is 1, although his row comes first.
    EXPECT_EQ((*race->AsArray())[0]["Rank"].AsInteger(), ahead);
    EXPECT_EQ(Ids(Run(ada, "getUserDataWordRaceV2", "WordRace")), adaRace);

    ASSERT_TRUE(Run(ada, "resetWordRace", "WordRaceActiveUsers"));
    EXPECT_EQ(Run(ada, "getUserDataWordRaceV2", "WordRace").Code(), wire::Errors::NotFound);
    EXPECT_EQ(Ids(Run(bob, "getUserDataWordRaceV2", "WordRace")), Ids(race)) << "bob's race is unchanged";
    // Read from the database itself, since the function no longer answers ada's race. The optional
    // tells a statistic that is gone from one that is 0.
    std::optional<std::int64_t> kept;
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        kept = *db::ReadStatistic(transaction, ada.id, "WordRace", "");
        return {};
    }));
    EXPECT_EQ(kept, 5) << "the statistic is never zeroed";
}

TEST_P(EventsTest, ArgumentsAreChecked)
{
    Player ada = Join(10);
    for (const char* function : {"setupTournament", "getUserDataTournament", "resetTournament", "setupWordRaceV2",
                                 "getUserDataWordRaceV2", "resetWordRace"}) {
        // Each function is tried twice: without a board name, and with a name that holds a slash.
        // Both must be refused as bad requests, before it matters whether an event runs.
        EXPECT_EQ(ada.client->CallFunction(function, Json(Json::Object{{"inputValue", ""}})).Code(),
                  wire::Errors::BadRequest)
            << function;
        EXPECT_EQ(Run(ada, function, "a/b").Code(), wire::Errors::BadRequest) << function;
    }
}

} // namespace
} // namespace quorvel::server
