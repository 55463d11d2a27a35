#include "tools/content/PathComposer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using testing::ElementsAre;

const std::vector<Wheel> Wheels = {{"AEST", {{"ATE", 10}, {"EAST", 10}, {"SET", 10}}},
                                   {"AEMT", {{"ATE", 10}, {"MAT", 35}, {"TEAM", 10}}}};

TEST(PathComposerTest, AnAnswerOrAWheelOfALevelStillToComeIsTakenToo)
{
    RandomGenerator random;
    PathComposer composer(Wheels, random);
    composer.Add({.NumericLevel = 101, .Words = {"ATE", "MEAT"}});

    const LevelPlan plan{.number = 96, .wheelLetters = 4, .words = 3, .fewestWords = 2};
    const auto level = composer.Compose(plan);
    EXPECT_THAT(level.Words, ElementsAre("SET", "EAST"));
    EXPECT_THAT(level.BonusWords, ElementsAre("ATE"));

    EXPECT_THROW(composer.Compose({.number = 50, .wheelLetters = 4}), std::runtime_error);
}

} // namespace
} // namespace quorvel
