/*
 * Round-trips level statistics through the preferences, then plants broken values there and loads
 * them. The key names and the stored text are spelled out, because progress already saved depends
 * on them.
 */
#include "game/play/LevelStatistic.h"

#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using ::testing::ElementsAre;

using Statistics = EngineTest;

TEST_F(Statistics, EachModeHasItsOwnKeys)
{
    LevelStatistic saved{.InCorrectWordCount = 2, .DCInCorrectWordCount = 7, .ClassicCorrectStreak = {3, 0}};
    saved.Save();
    EXPECT_EQ(Preferences::GetString("PlayerPref_Classic_CorrectStreak"), "3;0;");
    EXPECT_FALSE(Preferences::HasKey("PlayerPref_DCIncorrectWordCount"));

    // The save wrote no daily key, so loading leaves the 9 that the object already holds.
    LevelStatistic loaded{.DCInCorrectWordCount = 9};
    loaded.Load();
    EXPECT_EQ(loaded.InCorrectWordCount, 2);
    EXPECT_EQ(loaded.DCInCorrectWordCount, 9);
    EXPECT_THAT(loaded.ClassicCorrectStreak, ElementsAre(3, 0));
}

TEST_F(Statistics, MissingAndAbsurdValuesLoadAsHarmlessOnes)
{
    Preferences::SetString("PlayerPref_TimeStampStart", "12 o'clock");
    Preferences::SetString("PlayerPref_Classic_CorrectStreak", "2;x;-5;");
    Preferences::SetInt("PlayerPref_IsWatchAdsForHintUsed", 2);
    Preferences::SetInt("LevelData_BonusWordFound", -40);
    LevelStatistic loaded;
    loaded.Load();

    // No key was planted for this count, so it shows the default.
    EXPECT_EQ(loaded.ClassicWordFoundCount, 1);
    EXPECT_EQ(loaded.TimeStampStart, 0);
    EXPECT_EQ(loaded.BonusWordFound, 0);
    EXPECT_FALSE(loaded.IsWatchAdsForHintUsed);
    // Each unusable entry becomes 0 in its own place, so the list keeps its three runs.
    EXPECT_THAT(loaded.ClassicCorrectStreak, ElementsAre(2, 0, 0));
}

} // namespace
} // namespace quorvel
