#include "tools/content/LevelPlan.h"

#include <algorithm>
#include <ranges>

namespace quorvel {

namespace {

/// The levels from `first` on, at their hardest.
struct Stage {
    int first;
    int wheelLetters;
    int fewestWords;
    int mostWords;
};

constexpr Stage Stages[] = {
    {2, 3, 2, 2},  {4, 4, 3, 3},   {8, 4, 4, 4},    {14, 5, 4, 4},   {18, 5, 4, 5},    {33, 5, 5, 6},
    {58, 6, 6, 7}, {101, 6, 7, 9}, {250, 7, 8, 10}, {600, 7, 9, 11}, {1200, 7, 9, 12},
};

/// Chapters 4, 5 and 6 end at levels 20, 32 and 48, so that their rewards come just before each booster unlocks.
constexpr int FirstChapterLengths[] = {4, 4, 4, 8, 12};
constexpr int ChapterLength = 16;

constexpr int FirstBonusLevel = 3;
constexpr int FirstChallengeLevel = 10;
constexpr int LastLevelOfSteadyClimb = 20;
constexpr int LastBeginnerLevel = 100;
constexpr int FirstLevelWithoutShortWords = 300;

int PlaceInChapter(int number)
{
    for (const int length : FirstChapterLengths) {
        if (number <= length)
            return number;
        number -= length;
    }
    return (number - 1) % ChapterLength + 1;
}

/// Levels come in waves of four that end on a hard one, as every chapter does. Late waves start lower.
int LettersBelowStage(int number, const Stage& stage)
{
    if (number <= LastLevelOfSteadyClimb)
        return 0;
    if (stage.wheelLetters < 7)
        return number % 4 == 1 ? 1 : 0;
    return number % 8 == 1 ? 2 : number % 2;
}

} // namespace

LevelPlan PlanClassicLevel(int number, RandomGenerator& random)
{
    const Stage& stage =
        *std::ranges::find_if(Stages | std::views::reverse, [&](auto& s) { return s.first <= number; });
    const int relief = LettersBelowStage(number, stage);
    const bool skipsShortWords = number >= FirstLevelWithoutShortWords && number % 12 == 0;
    const int words = random.Range(stage.fewestWords, stage.mostWords + 1) - 2 * (relief + skipsShortWords);

    LevelPlan plan{.number = number,
                   .placeInChapter = PlaceInChapter(number),
                   .wheelLetters = stage.wheelLetters - relief,
                   .words = std::max(words, std::min(stage.fewestWords, 4)),
                   .shortestWord = skipsShortWords ? 4 : 3,
                   .hasChallengeWord = number >= FirstChallengeLevel && number % 5 == 0,
                   .needsBonusWord = number >= FirstBonusLevel && number <= FirstChallengeLevel,
                   .isForBeginners = number <= LastBeginnerLevel};
    plan.fewestWords = std::max(plan.words - 3, std::min(plan.words, 3));
    return plan;
}

LevelPlan PlanDailyPuzzle(int number, RandomGenerator& random)
{
    return {.number = number,
            .placeInChapter = number,
            .wheelLetters = number % 3 == 0 ? 7 : 6,
            .words = random.Range(7, 10),
            .fewestWords = 6};
}

} // namespace quorvel
