/*
 * Checks the rules of the daily reward data with no game running: plain structs are filled by
 * hand, asked about a given date or configuration, and compared. The claim date is kept as text,
 * and from it come both whether today can be claimed and whether a day was missed. The set, day
 * and gift numbers are positions in a configuration that the caller passes in, so they have to
 * wrap at its end and be clamped when it shrinks. The last tests cover how a configuration is read
 * from JSON and what the built-in one holds.
 */
#include "engagement/dailyreward/DailyRewardData.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using DailyRewardV2Configs::DailyRewardV2Config;
using Pair = CustomUtils::TwoItemsPair<std::string, int>;
using testing::ElementsAre;

DailyRewardV2Data ClaimedOn(DateTime day)
{
    DailyRewardV2Data data;
    data.SetClaimedDate(day);
    return data;
}

TEST(DailyRewardRulesTest, ClaimDatesDecideWhetherTodayCanBeClaimedAndWhetherADayWasMissed)
{
    // The stored text keeps the day and drops the time. A claim at 23:59 on the 10th therefore
    // allows the next one a second after midnight, although barely a minute has passed.
    const DailyRewardV2Data data = ClaimedOn(DateTime(2024, 3, 10, 23, 59));
    EXPECT_EQ(data.ClaimedDate, "20240310");
    const struct {
        DateTime today;
        bool canReceive, missed;
    } cases[] = {{DateTime(2024, 3, 10, 23, 59, 59), false, false},
                 {DateTime(2024, 3, 11, 0, 0, 1), true, false},
                 {DateTime(2024, 3, 11, 23, 0), true, false},
                 {DateTime(2024, 3, 12, 0, 0, 1), true, true},
                 // A clock set back.
                 {DateTime(2024, 3, 9, 12, 0), true, false}};
    for (const auto& [today, canReceive, missed] : cases) {
        EXPECT_EQ(data.CanReceiveDailyRewardToday(today), canReceive) << today.ToString();
        EXPECT_EQ(data.IsMissedLoginDay(today), missed) << today.ToString();
    }
    // Text that is no date, such as month 13, must not lock the player out: today can be claimed,
    // and no missed day is counted against them.
    for (const char* unreadable : {"", "yesterday", "20241399"}) {
        DailyRewardV2Data bad;
        bad.ClaimedDate = unreadable;
        EXPECT_TRUE(bad.CanReceiveDailyRewardToday(DateTime(2024, 3, 10))) << unreadable;
        EXPECT_FALSE(bad.IsMissedLoginDay(DateTime(2024, 3, 10))) << unreadable;
    }
}

TEST(DailyRewardRulesTest, MigrationSetsTheOlderRewardsLastClaimOnce)
{
    DailyRewardData data;
    // The older claim is a year and a day of that year counted from 1. June 2021 ends on day 181,
    // so day 200 is July 19.
    data.CheckUpdateV1ToV2(2021, 200);
    EXPECT_EQ(data.Version, 2);
    EXPECT_EQ(data.V2Data.ClaimedDate, "20210719");

    // Already migrated: left as it is.
    data.CheckUpdateV1ToV2(2022, 1);
    EXPECT_EQ(data.V2Data.ClaimedDate, "20210719");

    // A player who never claimed the older reward: the earliest date, which reads, and is a missed day.
    DailyRewardData fresh;
    fresh.CheckUpdateV1ToV2(0, 0);
    EXPECT_TRUE(fresh.V2Data.ClaimedDay().has_value());
    EXPECT_TRUE(fresh.V2Data.CanReceiveDailyRewardToday(DateTime(2027, 1, 5)));
    EXPECT_TRUE(fresh.V2Data.IsMissedLoginDay(DateTime(2027, 1, 5)));
}

TEST(DailyRewardRulesTest, WeeksAndGiftsWrap)
{
    const DailyRewardV2Config config = DailyRewardV2Setting::DefaultConfig();
    DailyRewardV2Data data;
    // Index 3 is the last of the four built-in sets, so the next week wraps to set 0, and it
    // starts at day 0 although day 4 was reached.
    data.WeeklySet = 3;
    data.WeeklyDayId = 4;
    data.SetNextWeek(config);
    EXPECT_EQ(data.WeeklySet, 0);
    EXPECT_EQ(data.WeeklyDayId, 0);

    // Day 6 is the last of a week: one more day rolls over into the next set, which wraps here as
    // well.
    data.WeeklySet = 3;
    data.WeeklyDayId = 6;
    data.AddWeekDay(config);
    EXPECT_EQ(data.WeeklySet, 0);
    EXPECT_EQ(data.WeeklyDayId, 0);
    data.AddWeekDay(config);
    EXPECT_EQ(data.WeeklyDayId, 1);

    // Moving past the last gift also empties the day count, since the bar starts again.
    data.Gift = 3;
    data.Day = 30;
    data.SetNextGift(config);
    EXPECT_EQ(data.Gift, 0);
    EXPECT_EQ(data.Day, 0);
    // The first gift needs 8 days, so 7 is the last count that must be refused.
    data.Day = 7;
    EXPECT_FALSE(data.CanClaimCurrentGift(config));
    data.Day = 8;
    EXPECT_TRUE(data.CanClaimCurrentGift(config));
    // The current gift is 0, so anything below it counts as claimed and gift 0 itself does not.
    EXPECT_TRUE(data.IsGiftClaimed(-1));
    EXPECT_FALSE(data.IsGiftClaimed(0));
}

TEST(DailyRewardRulesTest, StoredIndicesBeyondASmallerConfigurationAreClamped)
{
    DailyRewardV2Config two = DailyRewardV2Setting::DefaultConfig();
    two.WeeklySets.resize(2);
    two.Gifts.resize(2);
    DailyRewardV2Data data;
    // Each value is outside what two sets and two gifts allow: the last valid set is 1, the last
    // day 6, and the streak cannot be negative.
    data.WeeklySet = 3;
    data.WeeklyDayId = 9;
    data.Gift = 3;
    data.Day = 25;
    data.ConsecutiveCount = -4;
    // Read before the clamp too: the panel shows the last set.
    ASSERT_NE(data.GetCurrentWeeklySet(two), nullptr);
    EXPECT_EQ(data.GetCurrentWeeklySet(two), &two.WeeklySets[1]);
    EXPECT_FALSE(data.CanClaimCurrentGift(two));
    EXPECT_TRUE(data.GetCurrentGiftRewards(two).empty());

    // The set and the day stop at their last valid index, but a gift out of range goes back to 0
    // and takes the day count of 25 with it.
    data.Clamp(two);
    EXPECT_EQ(data.WeeklySet, 1);
    EXPECT_EQ(data.WeeklyDayId, 6);
    EXPECT_EQ(data.Gift, 0);
    EXPECT_EQ(data.Day, 0);
    EXPECT_EQ(data.ConsecutiveCount, 0);

    EXPECT_EQ(data.GetCurrentWeeklySet(DailyRewardV2Config{}), nullptr);
}

TEST(DailyRewardRulesTest, ConfigurationTextsReadAsThePartsOfTheCalendar)
{
    // The texts carry stray spaces, trailing commas and an unreadable day on purpose; none of
    // these may make the whole configuration fail.
    const auto config = DailyRewardV2Config::Parse(R"({"UseOldDailyReward":false,
        "WeeklySets":[{"WeeklySet":[" Coins : 20 , Hints:1 ,","Bees:5","x","","Beetime:5","Coins:1","Tile:1"]}],
        "Gifts":[{"DayRequire":3,"Rewards":"Hints:1"},{"DayRequire":9,"Rewards":"Coins:5,Tile:1"}],
        "GiftTileIds":" 5, 7,,"})");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->WeeklySets.size(), 1U);
    const auto& days = config->WeeklySets[0].WeeklySet;
    ASSERT_EQ(days.size(), 7U);
    EXPECT_THAT(days[0], ElementsAre(Pair{"Coins", 20}, Pair{"Hints", 1}));
    // A reward text that does not read is an empty day.
    EXPECT_TRUE(days[2].empty());
    EXPECT_THAT(config->GiftTileIds, ElementsAre(5, 7));
    EXPECT_EQ(config->GetMaxGiftDayCount(), 9);

    // Written back the way it was read, without the spaces.
    const auto again = DailyRewardV2Config::Parse(config->ToJson());
    ASSERT_TRUE(again);
    EXPECT_THAT(again->WeeklySets[0].WeeklySet[0], ElementsAre(Pair{"Coins", 20}, Pair{"Hints", 1}));
    EXPECT_EQ(again->ToSeri().GiftTileIds, "5,7");

    // One bad number empties the whole tile list, not just its own entry, while the configuration
    // around it still reads.
    const auto badTiles = DailyRewardV2Config::Parse(R"({"GiftTileIds":"5,seven"})");
    ASSERT_TRUE(badTiles);
    EXPECT_TRUE(badTiles->GiftTileIds.empty());

    for (const char* broken : {"", "{", "[1,2]", R"({"Gifts":"none"})"})
        EXPECT_FALSE(DailyRewardV2Config::Parse(broken)) << broken;
}

TEST(DailyRewardRulesTest, TheBuiltInCalendarHasFourWeeksAndAThirtyDayBar)
{
    const DailyRewardV2Config config = DailyRewardV2Setting::DefaultConfig();
    ASSERT_EQ(config.WeeklySets.size(), 4U);
    for (const auto& set : config.WeeklySets)
        EXPECT_EQ(set.WeeklySet.size(), 7U);
    EXPECT_THAT(config.WeeklySets[0].WeeklySet[6],
                ElementsAre(Pair{"Hints", 1}, Pair{"Firecrackers", 1}, Pair{"Beetime", 5}, Pair{"Coins", 50}));
    EXPECT_EQ(config.GetMaxGiftDayCount(), 30);
    EXPECT_EQ(config.Gifts[3].Rewards.back(), (Pair{"Tile", 1}));
    EXPECT_EQ(DailyRewardV2Setting::reward_id_COLLECT_30DAY_REWARD(8, 2), "day_8_2");
}

} // namespace
} // namespace quorvel
