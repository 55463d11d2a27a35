/*
 * Reads crosswords into grids and checks the layout, the links between crossing words and the
 * refusal of puzzles whose grid and words do not fit together. Read hands a whole crossword over,
 * so a test can spoil one detail of it first.
 */
#include "game/board/BoardGrid.h"

#include "Crossword.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

Result<BoardGrid> Read(const Crossword& crossword)
{
    return BoardGrid::Read(crossword.Grid, crossword.Words);
}

// Each row is one word of the same letter, which gives a full rectangle of any size.
Crossword FullRows(int rows, int columns)
{
    Crossword crossword(rows, columns);
    for (int row = 0; row < rows; ++row)
        crossword.Across(std::string(columns, 'A'), row, 0);
    return crossword;
}

TEST(BoardGrid, IsCentredAndFitsTheTighterSide)
{
    constexpr float step = 1.495f;
    const BoardGrid grid = *Read(FullRows(3, 4));
    // Four columns put the first cell 1.5 steps left of the centre, and three rows put it one step
    // up.
    EXPECT_LT(Distance(grid.Cells.front().Offset, {-1.5f * step, step}), 1e-5f);
    EXPECT_LT(Distance(grid.Cells.back().Offset, {1.5f * step, -step}), 1e-5f);
    EXPECT_FLOAT_EQ(grid.GetScaleTileFixedScreen({4 * step, 50}), 1);
    // The tighter side decides: three rows in the height of 1.5 give 0.5, however wide the space
    // is. With plenty of room on both sides the scale stops at 2.2.
    EXPECT_FLOAT_EQ(grid.GetScaleTileFixedScreen({50, 1.5f * step}), 0.5f);
    EXPECT_FLOAT_EQ(grid.GetScaleTileFixedScreen({50, 50}), 2.2f);
}

TEST(BoardGrid, KnowsACrossingFromBothEnds)
{
    const BoardGrid grid = *Read(Crossword::Planet());
    EXPECT_EQ(grid.Cells.size(), 15);
    EXPECT_EQ(grid.OtherEnd({Crossword::Eat, 0}), (LetterInfo{Crossword::ThePlanet, 4}));
    EXPECT_EQ(grid.OtherEnd({Crossword::ThePlanet, 4}), (LetterInfo{Crossword::Eat, 0}));
    EXPECT_FALSE(grid.OtherEnd({Crossword::Eat, 1}));
}

TEST(BoardGrid, RefusesWhatCannotBePlayed)
{
    EXPECT_TRUE(Read(FullRows(9, 11)));
    EXPECT_FALSE(Read(FullRows(10, 10)));
    EXPECT_FALSE(BoardGrid::Read({}, {"CAT"}));

    const std::function<void(Crossword&)> damages[] = {
        [](Crossword& c) { c.Grid.b.pop_back(); },      [](Crossword& c) { c.Grid.b[1].i = 5; },
        [](Crossword& c) { c.Grid.b[0].iw = -1; },      [](Crossword& c) { c.Words[0] = "TAN"; },
        [](Crossword& c) { c.Words.push_back("NET"); },
    };
    for (const auto& damage : damages) {
        // A fresh copy for each damage, so that a refusal comes from that one change.
        Crossword crossword = Crossword::Planet();
        damage(crossword);
        EXPECT_FALSE(Read(crossword));
    }
}

} // namespace
} // namespace quorvel
