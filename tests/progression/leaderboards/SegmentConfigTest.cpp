/*
 * Checks the leaderboards' records in memory, with no server or device: the lookup from a country
 * code to its continent, and the set of four boards picked by two flags. The lookup falls back to
 * a default continent, which the JSON can name. The board test writes through the flags and reads
 * the expected member directly, so a mix-up between boards shows.
 */
#include "progression/leaderboards/LeaderboardRecords.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(SegmentConfig, FindsTheContinentOfACodeAsListedAndElseTheDefault)
{
    const SegmentConfig table = SegmentConfig::FromJson(R"({"DefaultContinent": "Europe", "Continents": [
        {"Continent": "Asia", "Countries": "JP,KR,TR"},
        {"Continent": "Europe", "Countries": "FR,TR,,DE"}]})");
    struct Case {
        const char* code;
        const char* region;
    };
    // TR stands in both lists and comes out as Europe, not the Asia of its first listing. US is in
    // no list and jp differs in case from JP, so both get the default.
    for (const Case& row : {Case{"JP", "Asia"}, Case{"DE", "Europe"}, Case{"TR", "Europe"}, Case{"US", "Europe"},
                            Case{"jp", "Europe"}, Case{"", "Europe"}})
        EXPECT_EQ(table.GetRegion(row.code), row.region) << row.code;

    // Written back, the table reads the same.
    const SegmentConfig again = SegmentConfig::FromJson(table.ToJson());
    EXPECT_EQ(again.DefaultContinent, "Europe");
    EXPECT_EQ(again.ContinentOfCountriesDictionary, table.ContinentOfCountriesDictionary);
}

TEST(LeaderboardInfoGroups, EachPairOfTabsReadsAndWritesItsOwnBoard)
{
    struct Case {
        bool isAllTime;
        bool isWorldWide;
        LeaderboardInfoGroup LeaderboardInfoGroups::*board;
    };
    for (const Case& row : {Case{true, true, &LeaderboardInfoGroups::AllTimeWorldWide},
                            Case{false, true, &LeaderboardInfoGroups::MonthlyWorldWide},
                            Case{true, false, &LeaderboardInfoGroups::AllTimeRegional},
                            Case{false, false, &LeaderboardInfoGroups::MonthlyRegional}}) {
        // Built anew for each pair of flags, so that the count of touched boards below starts from
        // nought.
        LeaderboardInfoGroups groups;
        const DateTime when(2027, 1, 5);
        groups.SetLastTimeRequest(row.isAllTime, row.isWorldWide, when);
        groups.SetPreviousBrilliance(row.isAllTime, row.isWorldWide, 70);
        groups.SetIndexLoad(row.isAllTime, row.isWorldWide, 2);
        // Adds to the 2 just set, which makes the 3 expected below.
        groups.AddIndexLoad(row.isAllTime, row.isWorldWide, 1);
        groups.SetList(row.isAllTime, row.isWorldWide, {UserLeaderboardData{.Name = "Ada", .Rank = 2}});
        groups.SetPlayer(row.isAllTime, row.isWorldWide, UserLeaderboardData{.Name = "Me", .Rank = 9});

        const LeaderboardInfoGroup& board = groups.*row.board;
        EXPECT_EQ(board.LastTimeRequest, when);
        EXPECT_EQ(board.PreviousBrilliance, 70);
        EXPECT_EQ(board.IndexLoad, 3);
        ASSERT_EQ(board.ListUser.size(), 1u);
        EXPECT_EQ(groups.ListUserLeaderboard(row.isAllTime, row.isWorldWide).front().Name, "Ada");
        EXPECT_EQ(groups.Player(row.isAllTime, row.isWorldWide)->Rank, 9);
        EXPECT_EQ(groups.IndexLoad(row.isAllTime, row.isWorldWide), 3);
        // The other three boards are untouched.
        int touched = 0;
        // Each board adds at most 1, since the two signs are joined by a logical or; a total of 1
        // means only the chosen board changed.
        for (LeaderboardInfoGroup* each : groups.AllGroups())
            touched += each->IndexLoad != 0 || each->Player.has_value();
        EXPECT_EQ(touched, 1) << row.isAllTime << row.isWorldWide;
    }
}

TEST(SegmentConfig, WithoutATableEveryoneIsInTheAmericas)
{
    // Text that does not parse still gives a usable table with the built-in default, as a
    // default-built one does.
    EXPECT_EQ(SegmentConfig::FromJson("not json").GetRegion("FR"), "Americas");
    EXPECT_EQ(SegmentConfig{}.GetRegion("JP"), "Americas");
}

} // namespace
} // namespace quorvel
