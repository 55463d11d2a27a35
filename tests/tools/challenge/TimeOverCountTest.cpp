/*
 * Drives the count of remaining seconds into the score and the week's score without a popup, by
 * calling Update with fixed frame times. Start reads the texts, and the state then tells whether
 * there is anything to count.
 */
#include "tools/challenge/TimeOverCount.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

/// Frames of a sixtieth until the count is idle; -1 when it has not ended after ten seconds.
int Count(TimeOverCount& count)
{
    // The limit of 600 frames keeps a count that never ends from hanging the test.
    for (int frame = 0; frame < 600; ++frame) {
        if (count.currentState == TimeOverCount::State::Idle)
            return frame;
        count.Update(1.f / 60);
    }
    return -1;
}

TEST(TimeOverCountTest, RemainingSecondsAreCountedIntoBothScores)
{
    TimeOverCount count;
    ASSERT_TRUE(count.Start({"100", "900", "150"}));
    EXPECT_EQ(count.currentState, TimeOverCount::State::Waiting);
    // The third text is in seconds: 150 is two minutes and a half.
    EXPECT_EQ(TimeOverCount::RemainingTime(count.scoreToIncrease), "2:30");
    EXPECT_GT(Count(count), 120);
    EXPECT_GE(count.increasePointPerFrame, 2);
    EXPECT_LE(count.increasePointPerFrame, 3);
    // Both scores gain the same 150: 100 becomes 250 and 900 becomes 1050.
    EXPECT_EQ(count.currentScore, 250);
    EXPECT_EQ(count.currentWeekScore, 1050);
}

TEST(TimeOverCountTest, AShortRemainderStillEnds)
{
    for (const char* remaining : {"29", "1", "0"}) {
        TimeOverCount count;
        ASSERT_TRUE(count.Start({"10", "20", remaining}));
        EXPECT_NE(Count(count), -1) << remaining;
        // The step never drops to 0 for a small remainder, which would keep the count from ending.
        EXPECT_EQ(count.increasePointPerFrame, 1);
        EXPECT_EQ(count.currentScore, 10 + std::stoi(remaining));
    }
}

TEST(TimeOverCountTest, WithoutThreeNumbersItDoesNotCount)
{
    TimeOverCount count;
    EXPECT_FALSE(count.Start({"10"}));
    // Two scores are enough for Start to succeed; a missing or unreadable third text only leaves
    // the count idle.
    EXPECT_TRUE(count.Start({"10", "20"}));
    EXPECT_EQ(count.currentState, TimeOverCount::State::Idle);
    EXPECT_TRUE(count.Start({"10", "20", "soon"}));
    EXPECT_EQ(count.currentState, TimeOverCount::State::Idle);
}

} // namespace
} // namespace quorvel
