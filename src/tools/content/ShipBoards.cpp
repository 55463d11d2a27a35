#include "tools/content/ShipBoards.h"

#include "game/levels/LevelResources.h"
#include "game/levels/WordText.h"
#include "tools/content/BoardLayout.h"
#include "tools/content/LevelFile.h"
#include "tools/content/ProgressLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace quorvel {

namespace {

/// A correction made by hand must keep to the words that composing avoids.
void CheckAnswers(const ContentFolders& folders, const LevelFile& file)
{
    const auto barred = folders.Words("not-answers.txt");
    for (const auto& level : file.Levels) {
        for (const auto& word : level.Words) {
            if (std::ranges::count(barred, LowerCaseWord(word)) > 0)
                file.Fail(level.NumericLevel, fmt::format("{} is listed in not-answers.txt", UpperCaseWord(word)));
        }
    }
}

void ShipChapters(const ContentFolders& folders, const LevelFile& file, const std::function<std::string(int)>& nameOf)
{
    CheckAnswers(folders, file);
    ProgressLine progress("Laying out " + file.Path.filename().string(), file.Levels.size());
    Chapter chapter;
    for (const auto& level : file.Levels) {
        auto board = LayOutBoard(level);
        if (!board)
            file.Fail(level.NumericLevel, board.Message());
        chapter.ListLevelsInChapter.push_back(*std::move(board));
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
    const auto classic = LevelFile::Read(folders.ClassicList(0));
    for (int set = 0; set <= LevelResources::MaxLevelSet; ++set) {
        auto file = LevelFile::Read(folders.ClassicList(set));
        ShipChapters(folders, file, [set](int chapter) { return LevelResources::ClassicBoards(chapter, set); });
        if (set > 0) {
            const int count = static_cast<int>(file.Levels.size());
            if (count != std::min<int>(Chapter::Capacity, std::ssize(classic.Levels)))
                file.Fail(count, "a set must replace exactly the first board file's levels");
            file.Levels.insert(file.Levels.end(), classic.Levels.begin() + count, classic.Levels.end());
        }
        folders.Ship(LevelResources::ClassicList(set), ".txt", file.Text());
    }

    const auto daily = LevelFile::Read(folders.DailyList());
    ShipChapters(folders, daily, LevelResources::DailyBoards);
    folders.Ship(LevelResources::DailyList, ".txt", daily.Text());
}

} // namespace quorvel
