/*
 * Checks when a break for ads comes in a level: after a wait, either with the third counted guess
 * or half a minute later, and not below level 13.
 */
#include "PlayTest.h"

namespace quorvel {
namespace {

class AdsBreak : public PlayTest {
protected:
    AdsBreak()
    {
        // Shortens the wait to 10 seconds. It is set before the level starts, which is when the
        // timer begins.
        GameCore::WAIT_TIME = 10;
        Play(13);
    }

    int Breaks() const { return features.Count("Hub.ShowAdsBreak"); }
    static void Guess(int times, const std::string& guess = "QQQQ")
    {
        while (times-- > 0)
            Core().UpdateGame(guess, true, false);
    }
};

TEST_F(AdsBreak, ComesOnceWithTheThirdCountedGuessAfterTheWait)
{
    Guess(3);
    RunFor(10);
    // Neither the guesses made during the wait nor those of a single letter count, so two more are
    // still one short of three.
    Guess(3, "Q");
    Guess(2);
    EXPECT_EQ(Breaks(), 0);
    Guess(1);
    EXPECT_EQ(Breaks(), 1);

    features.allowsInterstitial = true;
    Guess(3);
    RunFor(40);
    EXPECT_EQ(Breaks(), 1);
}

TEST_F(AdsBreak, ComesHalfAMinuteLaterWithoutGuessesAndDoesNotCountWhileStopped)
{
    features.allowsInterstitial = true;
    RunFor(30);
    Core().StopAdsBreakTimer(false);
    RunFor(20);
    Core().StartAdsBreakTimer(true);
    // The time stopped is left out: 30 + 8 = 38 seconds have counted, and 3 more pass the 10 + 30
    // at which the break is due.
    RunFor(8);
    EXPECT_EQ(Breaks(), 0);
    RunFor(3);
    EXPECT_EQ(Breaks(), 1);
}

TEST_F(AdsBreak, NeverComesBeforeLevel13)
{
    // Ends the timer that the fixture's level 13 started, which could otherwise bring its break
    // into level 12.
    Core().StopAdsBreakTimer(true);
    Profile().SetHighestLevel(12);
    Play(12);
    features.allowsInterstitial = true;
    RunFor(45);
    Guess(3);
    EXPECT_EQ(Breaks(), 0);
}

} // namespace
} // namespace quorvel
