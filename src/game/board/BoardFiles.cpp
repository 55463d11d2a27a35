/*
 * Turns a level number into a board file and a place in it, loading a file only when the mode's
 * last loaded number differs.
 */
#include "game/board/BoardFiles.h"

#include <fmt/format.h>

namespace quorvel {

Result<Level> BoardFiles::CheckLoadLevels(GameMode mode, int level)
{
    const bool isClassic = mode == GameMode::Classic;
    const int number = (level - 1) / numberLevelPerChapter;
    int& loaded = isClassic ? currentChapter : currentChapterDailyChallenge;
    if (number != loaded) {
        if (!(isClassic ? loadData->LoadDataChapterFinal(number) : loadData->LoadDataDailyChallenge(number)))
            return Error{fmt::format("board file {} cannot be loaded", number)};
        loaded = number;
    }

    const auto& levels = (isClassic ? loadData->chapter : loadData->DailyChallengeBoard).ListLevelsInChapter;
    // Level 1 is index 0 of file 0. Level 0 would give index -1, which the range test rejects.
    const int indexCurrentLevel = (level - 1) % numberLevelPerChapter;
    if (indexCurrentLevel < 0 || indexCurrentLevel >= std::ssize(levels))
        return Error{fmt::format("board file {} has no level {}", number, level)};
    return levels[indexCurrentLevel];
}

void BoardFiles::ReloadCurrentChapter()
{
    // Forgetting the number after a failure makes the next request load the file again.
    if (currentChapter != None && !loadData->LoadDataChapterFinal(currentChapter))
        currentChapter = None;
}

} // namespace quorvel
