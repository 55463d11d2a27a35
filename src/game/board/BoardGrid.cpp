/*
 * Turns a level's flat cell list into positioned cells, letters per word and a list of crossings,
 * and rejects a level whose grid and words disagree. Read does all the checking, so the other
 * methods can rely on a grid with at least one row and one column.
 */
#include "game/board/BoardGrid.h"

#include "game/levels/WordText.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

constexpr float Step = BoardGrid::TileSize + BoardGrid::TileGap;

bool NamesOnly(const BoxInfo& info, std::size_t wordCount)
{
    // The sign is tested first, then cmp_less compares the signed index with the unsigned count
    // without a wrapping conversion.
    const auto isWord = [&](int index) { return index >= 0 && std::cmp_less(index, wordCount); };
    return isWord(info.i) && (!info.ic || isWord(info.iw));
}

void AddCell(BoardGrid& grid, const BoxInfo& info, Vec2 offset)
{
    // Appends the cell to a word and returns its index there. A crossing cell goes into both
    // words, often at different places, such as letter 2 of one and letter 0 of the other.
    const auto appendTo = [&](int word) {
        grid.WordsBoxInfos[word].push_back(info);
        return static_cast<int>(grid.WordsBoxInfos[word].size()) - 1;
    };
    BoardGrid::Cell cell{.Info = info, .Offset = offset, .IndexInWord = appendTo(info.i)};
    if (info.ic) {
        cell.IndexInWordCrossed = appendTo(info.iw);
        grid.CrossedLetterInfos.push_back({info.i, cell.IndexInWord, info.iw, cell.IndexInWordCrossed});
    }
    grid.Cells.push_back(std::move(cell));
}

bool Spells(const std::vector<BoxInfo>& cells, const std::string& word)
{
    std::string letters;
    for (const BoxInfo& cell : cells)
        letters += cell.v;
    // The cell count must match as well as the text, and case is ignored.
    return !word.empty() && cells.size() == word.size() && UpperCaseWord(letters) == UpperCaseWord(word);
}

} // namespace

Result<BoardGrid> BoardGrid::Read(const Level& level, const std::vector<std::string>& words)
{
    // The product is taken in 64 bits, so large sizes cannot overflow. Here w counts rows and h
    // counts columns.
    if (level.w <= 0 || level.h <= 0 || std::int64_t{level.w} * level.h != std::ssize(level.b))
        return Error{fmt::format("a grid of {} by {} has {} cells", level.w, level.h, level.b.size())};

    BoardGrid grid{.Rows = level.w, .Columns = level.h};
    grid.WordsBoxInfos.resize(words.size());
    // In steps, with y upwards. For 3 rows and 5 columns this is (-2, 1), so row 1, column 2 falls
    // on (0, 0).
    const Vec2 topLeft = Vec2{float(1 - grid.Columns), float(grid.Rows - 1)} / 2;
    for (int row = 0; row < grid.Rows; ++row) {
        for (int column = 0; column < grid.Columns; ++column) {
            const BoxInfo& info = level.At(row, column);
            if (info.IsEmpty())
                continue;
            if (!NamesOnly(info, words.size()))
                return Error{"a cell belongs to no word of the level"};
            AddCell(grid, info, (topLeft + Vec2{float(column), float(-row)}) * Step);
        }
    }

    if (std::ssize(grid.Cells) > MaxCells)
        return Error{fmt::format("it has {} letters, and there are tiles for {}", grid.Cells.size(), MaxCells)};
    if (!std::ranges::equal(grid.WordsBoxInfos, words, Spells))
        return Error{"the grid does not spell the level's words"};
    return grid;
}

float BoardGrid::GetScaleTileFixedScreen(Vec2 area) const
{
    // The tighter side decides. For 10 columns and 5 rows in an area of 13.2 by 8.8, the width
    // allows 13.2 / 14.95 = 0.88 and the height 8.8 / 7.475 = 1.18, so the result is 0.88.
    return std::min({area.x / (float(Columns) * Step), area.y / (float(Rows) * Step), MaxScale});
}

std::optional<LetterInfo> BoardGrid::OtherEnd(LetterInfo letter) const
{
    for (const CrossedLetterInfo& crossing : CrossedLetterInfos) {
        const LetterInfo first{crossing.WordIndex, crossing.CharIndex};
        const LetterInfo second{crossing.CrossWordIndex, crossing.CrossCharIndex};
        if (letter == first)
            return second;
        if (letter == second)
            return first;
    }
    return {};
}

} // namespace quorvel
