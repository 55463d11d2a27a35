/*
 * Checks the arithmetic that moves the race's two bots: the tables of delays, the choice of the
 * next delay, catching up over lost time, and making the bots. Time and chance are passed in as
 * plain numbers and functions, so no clock or game is needed. Longest always takes the last entry
 * of a table, which makes each expected sum exact.
 */
#include "events/race/WordRaceBots.h"

#include "events/race/WordRaceConfig.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using namespace WordRaceBots;

/// Always the longest delay of the table, so that each stage shows in the sum.
int Longest(bool firstBot, int stage)
{
    return WordRaceConfig::GetBotDurationsForRandom(firstBot ? 1 : 2, stage).back();
}

TEST(WordRaceBotsTest, TheDelaysOfEachBotAndStage)
{
    // Both ends belong to the list: 150, 210, 270, 330. A step of 0 would never reach the end and
    // gives an empty list.
    EXPECT_THAT(WordRaceConfig::GenerateBotDurations(150, 330, 60), testing::ElementsAre(150, 210, 270, 330));
    EXPECT_THAT(WordRaceConfig::GenerateBotDurations(150, 330, 0), testing::IsEmpty());
    EXPECT_THAT(WordRaceConfig::GetBotDurationsForRandom(1, 1), testing::ElementsAre(180, 255, 330, 405, 480, 555));
    EXPECT_THAT(WordRaceConfig::GetBotDurationsForRandom(2, 2),
                testing::ElementsAre(1800, 2400, 3000, 3600, 4200, 4800, 5400));
    EXPECT_EQ(WordRaceConfig::GetBotDurationsForRandom(1, 0).front(), 150);
    EXPECT_EQ(WordRaceConfig::GetBotDurationsForRandom(2, 0).front(), 210);
    EXPECT_THROW(WordRaceConfig::GetBotDurationsForRandom(3, 0), std::out_of_range);
}

TEST(WordRaceBotsTest, ABotSlowsWhenAheadOfThePlayerAndNearTheGoal)
{
    struct Case {
        int brilliance;
        int player;
        int delay;
    };
    // Bot 1 with the goal 12: stage 0 at most 330, stage 1 555, stage 2 3600.
    for (const Case& c : {Case{3, 0, 330}, Case{5, 7, 330}, Case{5, 5, 330}, Case{8, 7, 330 + 555},
                          Case{8, 6, 330 + 2 * 555}, Case{8, 5, 330 + 3600}, Case{9, 20, 330 + 3600}}) {
        // Every delay starts with stage 0. At 8 a lead of one level adds 555, two add 1110, and
        // three add the 3600 of stage 2. At 9 the goal is three levels away, which adds 3600 even
        // though the player is at 20.
        EXPECT_EQ(NextDelay(true, c.brilliance, c.player, 12, Longest), c.delay) << c.brilliance << " " << c.player;
    }
    EXPECT_EQ(NextDelay(false, 10, 0, 12, Longest), 450 + 5400) << "bot 2's longest late level";
}

TEST(WordRaceBotsTest, ABotCatchesUpOnEveryLevelDueWhileTheGameWasClosed)
{
    WordRaceBotDataItem bot{.Name = "Ada", .NextBrillianceUpTime = 1000};
    const auto shortest = [](bool, int) { return 600; };
    // Due at 1000 and asked at 1000: a level comes only once its time has passed.
    Advance(bot, true, 0, 12, 1000, shortest);
    EXPECT_EQ(bot.Brilliance, 0) << "not yet due";
    // Two hours later, far behind the player and the goal: due at 1000, 1600, ... each counted from the one before.
    Advance(bot, true, 100, 1000, 1000 + 7200, shortest);
    // Now is 8200. The levels due at 1000, 1600 and on to 7600 are twelve, and the next, at
    // exactly 8200, is not yet due.
    EXPECT_EQ(bot.Brilliance, 12);
    EXPECT_EQ(bot.NextBrillianceUpTime, 1000 + 12 * 600);

    WordRaceBotDataItem fast{.NextBrillianceUpTime = 0};
    // A level a second for a billion seconds, which the limit for one call cuts short.
    Advance(fast, true, 0, 12, 1'000'000'000, [](bool, int) { return 1; });
    EXPECT_EQ(fast.Brilliance, MaxLevelUpsPerCall);
}

TEST(WordRaceBotsTest, TwoBotsAreMadeWithTheirFirstDelay)
{
    const auto table = Generate(
        {"Ada", "Bram", "Cleo"}, 4, 5000, [](int bound) { return bound - 1; }, Longest);
    ASSERT_TRUE(table.BotData);
    ASSERT_EQ(table.BotData->size(), 2U);
    EXPECT_EQ((*table.BotData)[0].Name, "Ada");
    EXPECT_EQ((*table.BotData)[1].AvatarId, 3);
    EXPECT_EQ((*table.BotData)[0].NextBrillianceUpTime, 5000 + 330);
    EXPECT_EQ((*table.BotData)[1].NextBrillianceUpTime, 5000 + 450);
    const auto cards = Cards(table);
    ASSERT_EQ(cards.size(), 2U);
    EXPECT_TRUE(cards[0].Id.empty());
    // One name is too few for two bots.
    EXPECT_THROW(Generate(
                     {"Ada"}, 4, 0, [](int) { return 0; }, Longest),
                 std::invalid_argument);
}

} // namespace
} // namespace quorvel
