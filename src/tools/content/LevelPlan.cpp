#include "tools/content/LevelPlan.h"

#include <algorithm>
#include <ranges>

namespace quorvel {

namespace {

/// Which levels of a stage have a smaller wheel than its hardest, and by how many letters. Each later one lowers fewer.
enum class Relief {
    EveryFourth,
    HalfOfThem,
    ThreeInEightByUpToTwo,
    ThreeInEight,
    TwoInEight,
    OneInEight,
    OneInSixteen
};

/// The levels from `first` on, at their hardest.
struct Stage {
    int first;
    int wheelLetters;
    int fewestWords;
    int mostWords;
    Relief relief = Relief::EveryFourth;
    int commonestWordCost = 0;
};

constexpr Stage Stages[] = {
    {2, 3, 2, 2},
    {4, 4, 3, 3},
    {8, 4, 4, 4},
    {14, 5, 4, 4},
    {18, 5, 4, 5},
    {33, 5, 5, 6},
    {58, 6, 6, 7},
    {101, 6, 7, 9},
    {250, 7, 8, 10, Relief::HalfOfThem},
    {401, 7, 8, 10, Relief::ThreeInEight},
    {600, 7, 9, 11, Relief::TwoInEight, 1},
    {800, 8, 10, 12, Relief::HalfOfThem, 2},
    {1000, 8, 10, 12, Relief::ThreeInEightByUpToTwo, 2},
    {1200, 8, 10, 12, Relief::ThreeInEight, 3},
    {1400, 8, 10, 12, Relief::TwoInEight, 4},
    {1600, 8, 11, 12, Relief::OneInEight, 5},
    {1800, 8, 11, 12, Relief::OneInSixteen, 6},
};

/// Chapters 4, 5 and 6 end at levels 20, 32 and 48, so that their rewards come just before each booster unlocks.
constexpr int FirstChapterLengths[] = {4, 4, 4, 8, 12};
constexpr int ChapterLength = 16;

constexpr int FirstBonusLevel = 3;
constexpr int FirstChallengeLevel = 10;
constexpr int LastLevelOfSteadyClimb = 20;
constexpr int LastBeginnerLevel = 100;
constexpr int FirstLevelWithoutShortWords = 300;
/// At most half of a level's words have three letters, from here on a third, and from there on a quarter.
constexpr int FirstLevelOfLongerWords = 600;
constexpr int FirstLevelOfLongestWords = 1000;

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
    switch (stage.relief) {
    case Relief::EveryFourth: return number % 4 == 1 ? 1 : 0;
    case Relief::HalfOfThem: return number % 8 == 1 ? 2 : number % 2;
    case Relief::ThreeInEightByUpToTwo: return number % 8 == 1 ? 2 : number % 4 == 3 ? 1 : 0;
    case Relief::ThreeInEight: return number % 8 == 1 || number % 4 == 3 ? 1 : 0;
    case Relief::TwoInEight: return number % 4 == 1 ? 1 : 0;
    case Relief::OneInEight: return number % 8 == 1 ? 1 : 0;
    case Relief::OneInSixteen: return number % 16 == 1 ? 1 : 0;
    }
    return 0;
}

} // namespace

LevelPlan PlanClassicLevel(int number, RandomGenerator& random)
{
    const Stage& stage =
        *std::ranges::find_if(Stages | std::views::reverse, [&](auto& s) { return s.first <= number; });
    const int relief = LettersBelowStage(number, stage);
    const bool skipsShortWords = IsPlannedWithoutShortWords(number);
    const int words = random.Range(stage.fewestWords, stage.mostWords + 1) - 2 * (relief + skipsShortWords);

    LevelPlan plan{.number = number,
                   .placeInChapter = PlaceInChapter(number),
                   .wheelLetters = stage.wheelLetters - relief,
                   .words = std::max(words, std::min(stage.fewestWords, 4)),
                   .shortestWord = skipsShortWords ? 4 : 3,
                   .hasChallengeWord = number >= FirstChallengeLevel && number % 5 == 0,
                   .needsBonusWord = number >= FirstBonusLevel && number <= FirstChallengeLevel,
                   .isForBeginners = number <= LastBeginnerLevel,
                   .commonestWordCost = stage.commonestWordCost};
    plan.fewestWords = std::max(plan.words - 3, std::min(plan.words, 3));
    const int shareOfShortWords = number < FirstLevelOfLongerWords ? 2 : number < FirstLevelOfLongestWords ? 3 : 4;
    plan.mostShortWords = (plan.words + shareOfShortWords - 1) / shareOfShortWords;
    return plan;
}

bool IsPlannedWithoutShortWords(int number)
{
    return number >= FirstLevelWithoutShortWords && number % 12 == 0;
}

LevelPlan PlanDailyPuzzle(int number, RandomGenerator& random)
{
    LevelPlan plan{.number = number,
                   .placeInChapter = number,
                   .wheelLetters = number % 3 == 0 ? 7 : 6,
                   .words = random.Range(7, 10),
                   .fewestWords = 6};
    plan.mostShortWords = (plan.words + 1) / 2;
    return plan;
}

} // namespace quorvel
