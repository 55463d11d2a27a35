/*
 * Turns a level's words into a finished board, or into an error that says why there is none.
 * LayOutBoard first rejects unsuitable or repeated words. It then collects every layout that fits
 * the screen and builds them one at a time, best choice first, until one passes both checks.
 */
#include "tools/content/BoardLayout.h"

#include "game/levels/WordText.h"
#include "tools/content/LevelRules.h"
#include "tools/layout/LayoutGenerator.h"
#include "tools/layout/VerifyMatrixData.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel {

namespace {

LayoutCandidates FittingLayouts(LayoutGenerator& generator)
{
    const auto& words = generator.levelData.Words;
    // Words held back are not crossed with the others, so a complete layout has that many fewer
    // words. They cannot be the starting word either.
    const auto wordsToCross = std::ssize(words) - std::ssize(generator.heldBack);

    LayoutCandidates fitting;
    for (int seed = 0; seed < std::ssize(words); ++seed) {
        if (std::ranges::count(generator.heldBack, words[seed]) > 0)
            continue;
        for (const bool isVertical : {false, true}) {
            const auto way = generator.GetAllListWayCanGenerate(seed, isVertical);
            if (way.totalWordFound == wordsToCross && way.widthBoxGenerated <= LevelRules::MostRows &&
                way.heighBoxGenerated <= LevelRules::MostColumns)
                fitting.push_back(way);
        }
    }
    return fitting;
}

} // namespace

Result<Level> LayOutBoard(WordLevelData level)
{
    // Copied before PrepareWords changes the list, as a repeated word could no longer be found
    // afterwards.
    std::vector<std::string> asWritten = level.Words;
    PrepareWords(level);
    if (const auto status = LevelRules::CheckWords(level); !status)
        return Error{status.Message()};
    // The game would drop the second one; the editor most likely meant another word.
    std::ranges::transform(asWritten, asWritten.begin(), UpperCaseWord);
    // Upper case makes "Who" and "WHO" equal, and sorting puts equal words side by side, where
    // adjacent_find sees them.
    std::ranges::sort(asWritten);
    if (const auto twice = std::ranges::adjacent_find(asWritten); twice != asWritten.end())
        return Error{fmt::format("{} is there twice", *twice)};

    LayoutGenerator generator{.levelData = level, .heldBack = level.OneCoinWords};
    // Seeding with the level's number makes the choice among candidates repeatable.
    RandomGenerator random(level.NumericLevel);
    // The generator can write a word over a shorter one that it contains, so even its best layout may be unsound.
    for (auto candidates = FittingLayouts(generator); !candidates.empty();) {
        const auto best = ChooseLayout(candidates, random);
        generator.GenerateLevel(best.indexCheck, best.isVertical);
        auto board = generator.matrixBoxs.ToBoard();
        if (VerifyMatrixData().VerifyData(generator.matrixBoxs, level.Words) && LevelRules::CheckSpelling(board, level))
            return board;
        // Dropping the failed candidate lets the next round choose another and guarantees that the
        // loop ends.
        std::erase(candidates, best);
    }
    return Error{fmt::format("the words make no connected board of {} rows and {} columns", LevelRules::MostRows,
                             LevelRules::MostColumns)};
}

} // namespace quorvel
