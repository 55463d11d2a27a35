/*
 * Checks the classic and daily word lists, lays out their boards, and ships both boards and lists.
 * ShipBoards reads classic list 0 first, because its wheels are barred from the daily puzzles and
 * its levels complete the other classic lists. Each list passes CheckAnswers before ShipChapters,
 * so no board is laid out from a list that breaks a rule.
 */
#include "tools/content/ShipBoards.h"

#include "game/levels/LevelResources.h"
#include "game/levels/WordText.h"
#include "tools/content/AnswerRules.h"
#include "tools/content/BoardLayout.h"
#include "tools/content/LevelFile.h"
#include "tools/content/LevelPlan.h"
#include "tools/content/LevelRules.h"
#include "tools/content/ProgressLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <set>

namespace quorvel {

namespace {

/// A correction made by hand must keep to the rules that composing keeps to. Daily puzzles never have the wheel of a
/// classic level.
void CheckAnswers(const AnswerRules& rules, const LevelFile& file, bool isClassic,
                  const std::set<std::string>& classicWheels)
{
    // Each level is a copy, because PrepareWords changes it in place and the file's own levels
    // must stay as they were read.
    for (auto level : file.Levels) {
        PrepareWords(level);
        if (const auto status = LevelRules::CheckWords(level); !status)
            file.Fail(level.NumericLevel, status.Message());
        if (const auto status = rules.Check(level, isClassic && IsPlannedWithoutShortWords(level.NumericLevel));
            !status)
            file.Fail(level.NumericLevel, status.Message());
        if (!level.FiveCoinWords.empty())
            file.Fail(level.NumericLevel, "nothing pays for a 25-coin word: leave the column empty");
        // Sorted letters make two words with the same letters count as one wheel. The last word
        // after PrepareWords is the one that uses the whole wheel.
        if (!isClassic && classicWheels.contains(LevelRules::SortedLetters(level.Words.back())))
            file.Fail(level.NumericLevel, fmt::format("the wheel of {} is a classic level's", level.Words.back()));
    }
}

void ShipChapters(const ContentFolders& folders, const LevelFile& file, const std::function<std::string(int)>& nameOf)
{
    ProgressLine progress("Laying out " + file.Path.filename().string(), file.Levels.size());
    Chapter chapter;
    for (const auto& level : file.Levels) {
        auto board = LayOutBoard(level);
        if (!board)
            file.Fail(level.NumericLevel, board.Message());
        chapter.ListLevelsInChapter.push_back(*std::move(board));
        // A chapter closes at a multiple of the capacity or at the last level, which is told by
        // its address, so the loop must go by reference. If the capacity were 100, levels 1 to 100
        // would give index 0 and level 101 index 1.
        if (level.NumericLevel % Chapter::Capacity == 0 || &level == &file.Levels.back()) {
            folders.Ship(nameOf((level.NumericLevel - 1) / Chapter::Capacity), ".json", ToJson(chapter));
            chapter = {};
        }
        progress.Advance();
    }
}

} // namespace

void ShipBoards(const ContentFolders& folders)
{
    const AnswerRules rules(folders);
    const auto classic = LevelFile::Read(folders.ClassicList(0));
    std::set<std::string> classicWheels;
    for (auto level : classic.Levels)
        classicWheels.insert(LevelRules::SortedLetters(PrepareWords(level).Words.back()));

    for (int set = 0; set <= LevelResources::MaxLevelSet; ++set) {
        auto file = LevelFile::Read(folders.ClassicList(set));
        CheckAnswers(rules, file, true, classicWheels);
        ShipChapters(folders, file, [set](int chapter) { return LevelResources::ClassicBoards(chapter, set); });
        if (set > 0) {
            const int count = static_cast<int>(file.Levels.size());
            if (count != std::min<int>(Chapter::Capacity, std::ssize(classic.Levels)))
                file.Fail(count, "a set must replace exactly the first board file's levels");
            // The other sets hold new levels for the first board file alone, and the rest is taken
            // from list 0. This comes after ShipChapters, so those shared levels are not laid out
            // again under this set's names.
            file.Levels.insert(file.Levels.end(), classic.Levels.begin() + count, classic.Levels.end());
        }
        folders.Ship(LevelResources::ClassicList(set), ".txt", file.Text());
    }

    const auto daily = LevelFile::Read(folders.DailyList());
    CheckAnswers(rules, daily, false, classicWheels);
    ShipChapters(folders, daily, LevelResources::DailyBoards);
    folders.Ship(LevelResources::DailyList, ".txt", daily.Text());
}

} // namespace quorvel
