/*
 * Checks which of a wheel's priced words PathComposer makes answers, and when it refuses a plan.
 * The wheels are few and small, so the expected answers can be worked out by hand.
 */
#include "tools/content/PathComposer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace quorvel {
namespace {

using testing::ElementsAre;

const std::vector<Wheel> Wheels = {{"AEST", {{"ATE", 10}, {"EAST", 10}, {"SET", 10}}},
                                   {"AEMT", {{"ATE", 10}, {"MAT", 35}, {"TEAM", 10}}}};

TEST(PathComposerTest, AnAnswerOrAWheelOfALevelStillToComeIsTakenToo)
{
    RandomGenerator random;
    PathComposer composer(Wheels, random);
    // MEAT has the letters of the AEMT wheel, so level 101 takes that wheel as well as the answer
    // ATE. Level 96 is left with AEST, where ATE can only be a bonus word.
    composer.Add({.NumericLevel = 101, .Words = {"ATE", "MEAT"}});

    const LevelPlan plan{.number = 96, .wheelLetters = 4, .words = 3, .fewestWords = 2};
    const auto level = composer.Compose(plan);
    EXPECT_THAT(level.Words, ElementsAre("SET", "EAST"));
    EXPECT_THAT(level.BonusWords, ElementsAre("ATE"));

    // Both four-letter wheels now belong to a level, AEST to 96 and AEMT to 101.
    EXPECT_THROW(composer.Compose({.number = 50, .wheelLetters = 4}), std::runtime_error);
}

TEST(PathComposerTest, AWheelThatSpellsAnEverydayThreeLetterWordGetsAThreeLetterAnswer)
{
    // SET costs more than the other words, so only the rule takes it; the planned levels without short words never do.
    const std::vector<Wheel> wheels = {{"AEST", {{"EAST", 10}, {"SEAT", 10}, {"SET", 20}, {"TEAS", 10}}, true}};
    for (const int shortestWord : {3, 4}) {
        // The composer is new for each run, because there is only one wheel and a composed level
        // uses it up.
        RandomGenerator random;
        PathComposer composer(wheels, random);
        const auto level = composer.Compose(
            {.number = 300, .wheelLetters = 4, .words = 3, .fewestWords = 3, .shortestWord = shortestWord});
        EXPECT_EQ(std::ranges::count(level.Words, "SET"), shortestWord == 3 ? 1 : 0) << shortestWord;
        EXPECT_EQ(level.Words.size(), 3u);
    }
}

} // namespace
} // namespace quorvel
