/*
 * Checks the plain record functions of team tournaments: date texts and event keys, team scores
 * and their tree form, rewards by rank, and event types read from JSON. The tests work on values
 * they build themselves, so none needs a scene or a database. Results of one function are often
 * the input of the next, as a date text is for the key and a written record is for the reader.
 */
#include "teams/tournament/TeamTournamentRecords.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(TeamTournamentRecordsTest, DateTextAndKeyOfAnEventStart)
{
    // The text grows with the precision of the start: a midnight start gives the date alone, and
    // seconds appear only when they are not zero. At 00:00:15 the hours and minutes are written as
    // well, since the seconds could not be read without them.
    const struct {
        DateTime start;
        const char* date;
        const char* key;
    } cases[] = {
        {DateTime(2024, 3, 18), "2024/03/18", "TeamTournament_2024_03_18"},
        {DateTime(2024, 3, 18, 9, 30), "2024/03/18-09:30", "TeamTournament_2024_03_18-09:30"},
        {DateTime(2024, 3, 18, 9, 30, 15), "2024/03/18-09:30:15", "TeamTournament_2024_03_18-09:30:15"},
        {DateTime(2024, 3, 18, 0, 0, 15), "2024/03/18-00:00:15", "TeamTournament_2024_03_18-00:00:15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TeamTournamentDateText(c.start), c.date);
        // The key is made from the date text, not from the DateTime. Only the slashes turn into
        // underscores; the dash before the time and the colons stay.
        EXPECT_EQ(TeamTournamentEventKey(c.date), c.key);
    }
    EXPECT_EQ(TeamTournamentEventKey(""), "");
}

TEST(TeamTournamentRecordsTest, TeamScoreCountsOnlyJoinedMembers)
{
    TeamTournamentData record;
    EXPECT_EQ(record.Score(), 0);
    record.UserData["a"] = {.StartScore = 100, .EndScore = 130, .HasJoined = true};
    record.UserData["b"] = {.StartScore = 50, .EndScore = 90, .HasJoined = false};
    record.UserData["c"] = {.StartScore = 10, .EndScore = 22, .HasJoined = true};
    // 30 points from a and 12 from c make 42. The 40 that b gained are left out because b has not
    // joined.
    EXPECT_EQ(record.Score(), 42);

    // The tree's value carries the points beside the fields, and reads back without them.
    const Json value = ToTreeValue(record);
    EXPECT_EQ(value["Score"], Json(42));
    // A member's own points are written even when they do not count for the team.
    EXPECT_EQ(value["UserData"]["b"]["Score"], Json(40));
    EXPECT_EQ(value["Rank"], Json(-1));
    const TeamTournamentData back = ReadTeamTournamentData(value);
    EXPECT_EQ(back.UserData.size(), 3u);
    EXPECT_EQ(back.UserData.find("c")->second.EndScore, 22);
    EXPECT_EQ(back.Score(), 42);
    // Nothing there is a record that is not set up.
    EXPECT_FALSE(ReadTeamTournamentData(Json()).HasStartedEvent);
    EXPECT_EQ(ReadTeamTournamentData(Json()).Rank, -1);
}

TEST(TeamTournamentRecordsTest, RewardsByRank)
{
    const std::vector<std::string> list{"COIN:500", "HINT:3", "BEE_TIME:30"};
    const struct {
        int rank;
        Reward reward;
    } cases[] = {
        {1, {.Type = RewardType::COIN, .Number = 500}},    {2, {.Type = RewardType::HINT, .Number = 3}},
        {3, {.Type = RewardType::BEE_TIME, .Number = 30}}, {4, {.Type = RewardType::HINT, .Number = 0}},
        {0, {.Type = RewardType::HINT, .Number = 0}},      {-1, {.Type = RewardType::HINT, .Number = 0}},
    };
    // Ranks start at 1, so rank 1 takes the first entry. Rank 4 of a list of three, rank 0 and the
    // unset rank -1 give the empty reward, HINT with number 0.
    for (const auto& c : cases)
        EXPECT_EQ(RewardOfRank(list, c.rank), c.reward) << c.rank;
    EXPECT_EQ(RewardOfRank({}, 1).Number, 0);
    // A reward needs a known type in its exact spelling, a colon and a whole number with nothing
    // after it.
    for (const char* bad : {"COIN", "Coins:5", "COIN:5x", "COIN:", ":5"})
        EXPECT_FALSE(ReadRankReward(bad)) << bad;
}

TEST(TeamTournamentRecordsTest, EventTypesTakeTheDefaultListsOnlyWhereTheirOwnAreEmpty)
{
    CustomUtils::TimelineConfigV2::EventTypesConfig<TeamTournamentEventType> types;
    types.FromJson({R"({"Configs": [
        {"EventId": "default", "Enable": true, "Duration": 72, "NotifyDuration": 24,
         "TeamReward": ["COIN:500", "COIN:300"], "UserReward": ["COIN:200", "COIN:100", "COIN:50"]},
        {"EventId": "a", "UserReward": []},
        {"EventId": "b", "TeamReward": ["HINT:1"], "UserReward": ["COIN:9"]}]})"});
    const auto a = types["a"];
    const auto b = types["b"];
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->TeamReward, (std::vector<std::string>{"COIN:500", "COIN:300"}));
    EXPECT_EQ(a->UserReward.size(), 3u);
    // The default also supplies a single value that the type leaves out.
    EXPECT_EQ(a->NotifyDuration, 24);
    EXPECT_EQ(b->TeamReward, (std::vector<std::string>{"HINT:1"}));
    EXPECT_EQ(b->UserReward, (std::vector<std::string>{"COIN:9"}));
}

} // namespace
} // namespace quorvel
