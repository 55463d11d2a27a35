/*
 * Checks the tournament's rules on plain data: from a rank to its prize, from points to an order,
 * from a seed to bots and their names, and from JSON to records and rows. Small builders make
 * inputs that carry just the fields a rule looks at. No game is started, and the random generators
 * get fixed seeds, so a failure repeats with the same bots.
 */
#include "events/tournament/TournamentRanking.h"

#include "events/tournament/UserTournament.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvel {
namespace {

using namespace TournamentRanking;

// Entry i of `rank` is the last rank of band i, and entry i of `reward` is its prize. The two
// lists are not held to one length, which lets a test pass uneven ones.
TournamentEventType Bands(std::vector<int> rank, std::vector<int> reward)
{
    TournamentEventType type;
    type.Rank = std::move(rank);
    type.RankReward = std::move(reward);
    return type;
}

UserTournamentData Row(std::string id, int points)
{
    return {.Id = std::move(id), .Brilliance = points};
}

std::vector<std::string> Ids(const std::vector<UserTournamentData>& rows)
{
    std::vector<std::string> ids;
    for (const auto& row : rows)
        ids.push_back(row.Id);
    return ids;
}

TEST(TournamentRanking, ARankTakesTheFirstBandThatReachesItElseTheLast)
{
    const TournamentEventType zeroLast = Bands({1, 2, 3, 10, 50}, {500, 300, 200, 100, 0});
    const TournamentEventType paidLast = Bands({1, 2, 3, 10, 50}, {500, 300, 200, 100, 50});
    // Rank 4 is past the bounds 1, 2 and 3 and takes the band that ends at 10, so 100. Rank 80 is
    // past every bound and falls to the last band. The two types differ in that band's prize
    // alone, which shows that 80 is paid from it, 0 or 50, and not by a fixed zero.
    for (const auto& [rank, zero, paid] : std::vector<std::tuple<int, int, int>>{
             {1, 500, 500}, {4, 100, 100}, {10, 100, 100}, {11, 0, 50}, {80, 0, 50}}) {
        EXPECT_EQ(CalculateReward(zeroLast, rank), zero) << rank;
        EXPECT_EQ(CalculateReward(paidLast, rank), paid) << rank;
    }
    EXPECT_EQ(CalculateReward(Bands({}, {}), 1), 0) << "a type without bands pays nothing";
    EXPECT_EQ(CalculateReward(Bands({1, 2}, {100}), 2), 0) << "a reward list shorter than its bounds";
}

TEST(TournamentRanking, TheDefaultEntryFillsEachPrizeListOnItsOwn)
{
    using Types = CustomUtils::TimelineConfigV2::EventTypesConfig<TournamentEventType>;
    Types types;
    // A list that an entry leaves out comes from the default, and one it names is its own. So
    // "own" ends with one bound and three rewards.
    types.FromJson({R"({"Configs": [{"EventId": "default", "Rank": [1, 2, 3], "RankReward": [9, 8, 7]},
                                    {"EventId": "plain"}, {"EventId": "own", "Rank": [5]}]})"});
    EXPECT_EQ(types["plain"]->Rank, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(types["own"]->Rank, std::vector<int>{5});
    EXPECT_EQ(types["own"]->RankReward, (std::vector<int>{9, 8, 7}));
}

TEST(TournamentRanking, OrderPutsPointsFirstThenThePlayerThenIdsAndAPlayerWithoutPointsLast)
{
    std::vector<UserTournamentData> rows{Row("Bot3", 5), Row("me", 0), Row("Bot12", 5), Row("Bot0", 0)};
    // Ids compare as text, so Bot12 stands before Bot3 at the same 5 points. With no points the
    // player goes behind Bot0, its equal. The result is the player's rank, counted from 1.
    EXPECT_EQ(SortLeaderboard(rows, "me"), 4);
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"Bot12", "Bot3", "Bot0", "me"}));
    EXPECT_EQ(rows[0].Rank, 1);
    EXPECT_EQ(rows[3].Rank, 4);

    rows = {Row("Bot0", 1), Row("Bot1", 2), Row("me", 1), Row("Bot2", 0)};
    EXPECT_EQ(SortLeaderboard(rows, "me"), 2) << "ahead of every bot of the same points";
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"Bot1", "me", "Bot0", "Bot2"}));

    rows = {Row("Bot0", 1)};
    EXPECT_EQ(SortLeaderboard(rows, "me"), std::nullopt);
}

TEST(TournamentRanking, BotsAreActiveByTheirBandAndGainFiftySixToEightyThreeADay)
{
    RandomGenerator random(7);
    const TournamentBotConfig config{.Rank = {10, 40}, .ActiveRatio = {0.9f, 0.5f}};
    EXPECT_FLOAT_EQ(CalculationBotActiveRatio(config, 1), 0.9f);
    EXPECT_FLOAT_EQ(CalculationBotActiveRatio(config, 10), 0.9f);
    EXPECT_FLOAT_EQ(CalculationBotActiveRatio(config, 11), 0.5f);
    EXPECT_FLOAT_EQ(CalculationBotActiveRatio(config, 80), 0.5f);

    const std::vector<std::string> names(80, "Name");
    const TournamentBotDataTable always = CreateBotData({.Rank = {80}, .ActiveRatio = {1}}, names, 12, random);
    ASSERT_EQ(always.TournamentBotData.size(), 80u);
    for (std::size_t place = 0; place < always.TournamentBotData.size(); ++place) {
        const TournamentBotDataItem& bot = always.TournamentBotData[place];
        EXPECT_EQ(bot.Rank, int(place) + 1);
        EXPECT_GE(bot.AvatarId, 0);
        EXPECT_LT(bot.AvatarId, 12);
        ASSERT_EQ(bot.Scores.size(), 7u);
        for (std::size_t day = 0; day < 7; ++day) {
            // Scores are running totals, so a day's gain is the difference from the day before,
            // and the first day's score is its own gain. Seven days at 56 to 83 give an active bot
            // 392 to 581 in all.
            const int gain = bot.Scores[day] - (day == 0 ? 0 : bot.Scores[day - 1]);
            EXPECT_GE(gain, 56);
            EXPECT_LE(gain, 83);
        }
    }
    const TournamentBotDataTable never = CreateBotData({.Rank = {80}, .ActiveRatio = {0}}, names, 12, random);
    EXPECT_TRUE(std::ranges::all_of(never.TournamentBotData, [](const auto& bot) { return bot.Scores.back() == 0; }));
}

TEST(TournamentRanking, BotNamesTakeFortyOfEachListAndEveryBotHasOne)
{
    RandomGenerator random(3);
    std::vector<std::string> backend, local;
    for (int i = 0; i < 50; ++i) {
        backend.push_back("b" + std::to_string(i));
        local.push_back("l" + std::to_string(i));
    }
    const auto names = CreateBotNames(backend, local, random);
    ASSERT_EQ(names.size(), 80u);
    EXPECT_EQ(std::ranges::count_if(names, [](const std::string& name) { return name[0] == 'b'; }), 40);
    // An empty backend list gives no names at all; the local list does not fill in for it.
    EXPECT_EQ(CreateBotNames({}, local, random).size(), 0u);
    EXPECT_EQ(CreateBotNames({"one"}, {"two"}, random).size(), 80u) << "short lists are used again";
}

TEST(TournamentRanking, BotsShowTheScoreOfTheDayOfTheOccurrence)
{
    const DateTime start(2027, 1, 4);
    EXPECT_EQ(BotScoreIndex(start, start.AddHours(3)), 0);
    EXPECT_EQ(BotScoreIndex(start, start.AddHours(30)), 1);
    // The index stops at 6, the last of a bot's seven scores. Five hours before the start still
    // counts as the first day, while thirty hours before gives no index.
    EXPECT_EQ(BotScoreIndex(start, start.AddDays(9)), 6);
    EXPECT_EQ(BotScoreIndex(start, start.AddHours(-5)), 0);
    EXPECT_EQ(BotScoreIndex(start, start.AddHours(-30)), std::nullopt);

    TournamentBotDataTable table;
    for (int i = 0; i < 3; ++i)
        table.TournamentBotData.push_back({.Name = "n", .Scores = {i, 10 + i, 20 + i, 30, 40, 50, 60}});
    const auto rows = CreateLeaderboardBotData(table, 2, 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Id, "Bot1");
    EXPECT_EQ(rows[1].Brilliance, 11);
    EXPECT_EQ(CreateLeaderboardBotData(table, 10, 0).size(), 3u);
}

TEST(TournamentRanking, MilestonesGrowTenfoldEveryFiveAndStayWithinAnInt)
{
    EXPECT_EQ(GetScoreMilestone(0), 100);
    EXPECT_EQ(GetScoreMilestone(4), 800);
    EXPECT_EQ(GetScoreMilestone(5), 1000);
    EXPECT_EQ(GetScoreMilestone(8), 5000);
    // Five steps make a factor of ten. Index 36 is seven full rounds and one step: 100 times 10^7,
    // doubled, is 2,000,000,000, which still fits an int. Index 60 would be 10^14 and is held at
    // the int's maximum.
    EXPECT_EQ(GetScoreMilestone(36), 2'000'000'000);
    EXPECT_EQ(GetScoreMilestone(60), std::numeric_limits<int>::max());
}

TEST(TournamentRecords, ARecordWithItsBotsComesBackWhole)
{
    EXPECT_EQ(*FromJson<TournamentData>(ToJson(TournamentData{})), TournamentData{});
    RandomGenerator random(5);
    TournamentData data{.TournamentScore = 120,
                        .Rank = 4,
                        .HasJoinedTournament = true,
                        .TournamentStartDate = "2027/01/04-20:30",
                        .UserIDs = {"me", "other"}};
    data.TournamentBotDataIns = CreateBotData({.Rank = {80}, .ActiveRatio = {0.5f}}, {}, 12, random);
    const Result<TournamentData> read = FromJson<TournamentData>(ToJson(data));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, data);
}

TEST(TournamentRecords, ServerRowsCountRanksFromOneAndABadAnswerIsNone)
{
    const auto rows = ReadTournamentRows(R"([{"Id": "a", "Rank": 0, "Brilliance": 5}, {"Id": "b", "Rank": 1}])");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Rank, 1);
    EXPECT_EQ(rows[1].Rank, 2);
    EXPECT_TRUE(ReadTournamentRows("").empty());
    EXPECT_TRUE(ReadTournamentRows("{not json").empty());
}

TEST(TournamentRows, TheBoardShowsTheGroupAloneInItsOrderWithThePlayerFirst)
{
    const auto reply = ReadTournamentRows(R"([{"Id": "stranger", "Brilliance": 900}, {"Id": "b", "Brilliance": 40},
        {"Id": "me", "Brilliance": 10}, {"Id": "a", "Brilliance": 70}])");
    UserTournamentData player{.Id = "me"};
    std::vector<std::string> missing;
    // The reply holds b before a, and the result turns them round. The 25 passed in wins over the
    // server's 10 and is written into `player` as well as into its row.
    auto rows = GroupRows(reply, {"me", "a", "gone", "b"}, 25, player, missing);
    ASSERT_EQ(rows.size(), 3u) << "the stranger's row is not shown";
    EXPECT_EQ(rows[0].Id, "me");
    EXPECT_EQ(rows[0].Brilliance, 25) << "the points won, which the server does not have yet";
    EXPECT_EQ(rows[1].Id, "a");
    EXPECT_EQ(rows[2].Id, "b");
    EXPECT_EQ(player.Brilliance, 25);
    EXPECT_EQ(missing, std::vector<std::string>{"gone"});

    // Without a row of its own the player keeps the last one, in first place.
    missing.clear();
    rows = GroupRows(ReadTournamentRows(R"([{"Id": "a"}])"), {"me", "a"}, 0, player, missing);
    ASSERT_EQ(rows.size(), 2u);
    // The score passed is 0 and the reply has no row for the player, so 25 can only come from
    // `player` as the call above left it.
    EXPECT_EQ(rows[0].Brilliance, 25);
    EXPECT_EQ(missing, std::vector<std::string>{"me"});
}

TEST(TournamentRows, LongNamesAreCutToEightCharacters)
{
    EXPECT_EQ(ShortTournamentName("Twelve chars"), "Twelve chars");
    EXPECT_EQ(ShortTournamentName("Thirteen char"), "Thirteen...");
    // Twelve characters still fit, while thirteen are cut to the first eight and dots. Each of
    // these letters takes two bytes in UTF-8, so a cut by bytes would leave four of them.
    EXPECT_EQ(ShortTournamentName("ÅÅÅÅÅÅÅÅÅÅÅÅÅ"), "ÅÅÅÅÅÅÅÅ...");
}

} // namespace
} // namespace quorvel
