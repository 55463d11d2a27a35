/*
 * Runs the payout rules of a finished level as plain functions, with no engine or scene, mostly on
 * tables of inputs and expected results. They cover the gift for a chapter, its layout in rows,
 * the coins for bonus words, the timing of the brilliance count and the number of the next level.
 */
#include "ui/screens/level_complete/LevelPayout.h"

#include "ui/screens/level_complete/ChapterRewardsConfig.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using enum RewardType;
using Rewards = std::vector<Reward>;

TEST(LevelPayout, AChapterPaysWhatIsConfiguredButNeverLessThanItsMinimum)
{
    constexpr bool Newer = true;
    constexpr bool Older = false;
    // Each minimum is applied to its own kind of reward. An older user in chapter 4 with 9 coins
    // and 1 bullseye configured gets the 9 coins as they are and the bullseyes raised to 2. A
    // newer user in chapter 6 gets 6 bees for a configured 4, but 7 for a configured 7.
    const struct {
        int chapter;
        bool isNewUser;
        ChapterReward configured;
        Rewards paid;
    } cases[] = {
        {1, Newer, {}, {{COIN, 50}}},
        {1, Newer, {.Coins = -5}, {{COIN, 50}}},
        {2, Newer, {.Hints = 1}, {{HINT, 1}}},
        {4, Newer, {}, {{BULLEYES, 3}}},
        {4, Older, {.Coins = 9, .Bullseyes = 1}, {{COIN, 9}, {BULLEYES, 2}}},
        {5, Newer, {}, {{FIRECRACK, 3}}},
        {5, Older, {}, {{COIN, 50}}},
        {6, Newer, {.Bees = 4}, {{BEES, 6}}},
        {6, Newer, {.Bees = 7}, {{BEES, 7}}},
        {6, Older, {}, {{FIRECRACK, 1}}},
        {8, Newer, {}, {{COIN, 50}}},
        {8, Older, {}, {{BEES, 6}}},
    };
    for (const auto& [chapter, isNewUser, configured, paid] : cases)
        EXPECT_EQ(ChapterGift(chapter, configured, isNewUser), paid) << chapter << (isNewUser ? " newer" : " older");
}

TEST(LevelPayout, BeesAndCoinsLeadAndGetTheUpperRowOfALargeGift)
{
    // Up to three rewards stay in the lower row and leave the upper one empty. With four, bees and
    // coins move up, bees first, and the others keep the order they came in.
    EXPECT_EQ(ChapterGiftRows({{COIN, 1}, {HINT, 2}, {BEES, 3}}),
              (std::array{Rewards{}, Rewards{{BEES, 3}, {COIN, 1}, {HINT, 2}}}));
    EXPECT_EQ(ChapterGiftRows({{COIN, 1}, {HINT, 2}, {BULLEYES, 4}, {BEES, 3}}),
              (std::array{Rewards{{BEES, 3}, {COIN, 1}}, Rewards{{HINT, 2}, {BULLEYES, 4}}}));
}

TEST(LevelPayout, AtMostTenBonusWordsArePaidAndNoneInAReplay)
{
    EXPECT_EQ(BonusWordCoins(3, false), 3);
    EXPECT_EQ(BonusWordCoins(14, false), 10);
    EXPECT_EQ(BonusWordCoins(-2, false), 0);
    EXPECT_EQ(BonusWordCoins(3, true), 0);
}

TEST(LevelPayout, TheBrillianceCountTicksOncePerPointUpToEightEachALittleSooner)
{
    const auto near = [](const std::vector<float>& waits, const std::vector<float>& expected) {
        ASSERT_EQ(waits.size(), expected.size());
        for (std::size_t tick = 0; tick < waits.size(); ++tick)
            EXPECT_NEAR(waits[tick], expected[tick], 0.001f) << tick;
    };
    // Three points share half a second, so the first wait is 0.5 / 3 = 0.167, and each later wait
    // is 0.01 shorter. Forty points give eight ticks that start from 0.075.
    near(BrillianceTickWaits(3), {0.167f, 0.157f, 0.147f});
    near(BrillianceTickWaits(40), {0.075f, 0.065f, 0.055f, 0.045f, 0.035f, 0.025f, 0.015f, 0.005f});
    near(BrillianceTickWaits(8), {0.0625f, 0.0525f, 0.0425f, 0.0325f, 0.0225f, 0.0125f, 0.0025f, -0.0075f});
    EXPECT_TRUE(BrillianceTickWaits(0).empty());
    EXPECT_TRUE(BrillianceTickWaits(-4).empty());
}

TEST(LevelPayout, NextLeadsOnUnlessTheLevelIsTheLastOrTheCloudHasMovedIt)
{
    EXPECT_EQ(NextLevelNumber(7, 7, 100), 8);
    EXPECT_EQ(NextLevelNumber(100, 100, 100), 100);
    // The second number differs from the level just played, so it is taken as it is, without
    // adding one.
    EXPECT_EQ(NextLevelNumber(7, 40, 100), 40);
}

} // namespace
} // namespace quorvel
