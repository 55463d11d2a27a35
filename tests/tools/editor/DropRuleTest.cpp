/*
 * Checks what becomes of the matrix when a letter box is dragged from one cell to another, and how
 * positions turn into cells. Every cell is [row, column], and the rule tests start from the same
 * three words with one crossing. SetCurrentBoxSelected changes the matrix it is given and returns
 * the outcome, the cell where the box ends up and whether it is now the crossing box there. A
 * refused drop has to leave both box and matrix as they were.
 */
#include "tools/editor/DropRule.h"

#include "support/EngineTest.h"

namespace quorvel {
namespace {

class DropRuleTest : public EngineTest {
protected:
    DropRuleTest()
    {
        // Word 0 "TEA" across row 2; word 1 "ATE" down column 3, crossing it on the A of [2, 3].
        Put(2, 1, 'T', 0);
        Put(2, 2, 'E', 0);
        Put(2, 3, 'A', 0);
        // A crossing is one cell with two word numbers: Put has stored word 0 in indexWord, and
        // word 1 goes beside it. That is why only the T and E of "ATE" are put separately.
        matrix.At(2, 3).isCrossed = true;
        matrix.At(2, 3).indexWordCross = 1;
        Put(3, 3, 'T', 1);
        Put(4, 3, 'E', 1);
        // Word 2 "EAT" across row 6, on its own.
        Put(6, 1, 'E', 2);
        Put(6, 2, 'A', 2);
        Put(6, 3, 'T', 2);
    }

    // Here x is the row and y the column. The crossing fields are not touched.
    void Put(int x, int y, char letter, int word)
    {
        matrix.At(x, y).value = letter;
        matrix.At(x, y).indexWord = word;
    }

    // Indexes run from 0 to 11, so row -1 and column 12 in the refused drops are the first ones
    // outside.
    MatrixBoxs matrix{12, 12};
};

TEST_F(DropRuleTest, RefusedDropsPutTheBoxBackAndLeaveTheMatrixAsItWas)
{
    struct Case {
        GridCell from, to;
        bool isCrossingBox;
        DropOutcome outcome;
        std::string logged;
    };
    // In the case of three words the letters agree, A on A, but [2, 3] already holds words 0 and
    // 1, and the box brings word 2.
    const Case cases[] = {
        {{2, 1}, {2, 1}, false, DropOutcome::Returned, ""},
        {{2, 1}, {6, 1}, false, DropOutcome::DifferentLetter, "[INFO] Can't cross 2 words different value!"},
        {{2, 3}, {2, 3}, true, DropOutcome::Returned, ""},
        {{6, 2}, {2, 3}, false, DropOutcome::ThreeWords, "[INFO] Can't cross 3 words at the same position"},
        {{2, 1}, {-1, 1}, false, DropOutcome::OutsideGrid, "[INFO] Can't drop a letter outside the grid!"},
        {{2, 1}, {2, 12}, false, DropOutcome::OutsideGrid, "[INFO] Can't drop a letter outside the grid!"},
    };
    const Level before = matrix.ToBoard();
    // One matrix serves all the cases, which works only because each refused drop leaves it
    // unchanged.
    for (const Case& each : cases) {
        const Drop drop = SetCurrentBoxSelected(matrix, each.from, each.to, each.isCrossingBox);
        EXPECT_EQ(drop.outcome, each.outcome);
        EXPECT_EQ(drop.cell, each.from);
        EXPECT_TRUE(matrix.ToBoard() == before);
        // The log gathers the messages of all the cases so far, so only its last entry belongs to
        // this one.
        if (!each.logged.empty())
            EXPECT_EQ(Logged(Log::Channel::Error).back(), each.logged);
    }
}

TEST_F(DropRuleTest, TwoCrossingsCannotMeet)
{
    // Turns the A of "EAT" into a crossing of words 2 and 1. Both cells hold an A, so the refusal
    // comes from the number of words and not from the letters.
    matrix.At(6, 2).isCrossed = true;
    matrix.At(6, 2).indexWordCross = 1;
    const Drop drop = SetCurrentBoxSelected(matrix, {2, 3}, {6, 2}, false);
    EXPECT_EQ(drop.outcome, DropOutcome::FourWords);
    EXPECT_EQ(Logged(Log::Channel::Error).back(), "[INFO] Can't cross 4 words at the same position");
}

TEST_F(DropRuleTest, ALetterOfOneWordMovesToAnEmptyCell)
{
    const Drop drop = SetCurrentBoxSelected(matrix, {6, 3}, {7, 3}, false);
    EXPECT_EQ(drop.outcome, DropOutcome::Moved);
    EXPECT_EQ(drop.cell, (GridCell{7, 3}));
    EXPECT_TRUE(matrix.At(6, 3).IsEmpty());
    EXPECT_EQ(matrix.At(7, 3).value, 'T');
    EXPECT_EQ(matrix.At(7, 3).indexWord, 2);
    EXPECT_FALSE(matrix.At(7, 3).isCrossed);
}

TEST_F(DropRuleTest, DroppingOnTheSameLetterOfAnotherWordCrossesThem)
{
    const Drop drop = SetCurrentBoxSelected(matrix, {6, 1}, {2, 2}, false);
    EXPECT_EQ(drop.outcome, DropOutcome::Moved);
    EXPECT_TRUE(drop.isCrossingBox);
    EXPECT_TRUE(matrix.At(6, 1).IsEmpty());
    EXPECT_TRUE(matrix.At(2, 2).isCrossed);
    // The word that was there first keeps indexWord, and the dropped one, "EAT", becomes the
    // crossing word.
    EXPECT_EQ(matrix.At(2, 2).indexWord, 0);
    EXPECT_EQ(matrix.At(2, 2).indexWordCross, 2);
}

TEST_F(DropRuleTest, EitherBoxOfACrossingTakesItsOwnWordAndLeavesTheOther)
{
    for (const bool isCrossingBox : {false, true}) {
        // Each round needs the crossing intact, so it works on a copy.
        MatrixBoxs copy = matrix;
        const Drop drop = SetCurrentBoxSelected(copy, {2, 3}, {2, 5}, isCrossingBox);
        EXPECT_EQ(drop.outcome, DropOutcome::Moved);
        EXPECT_FALSE(drop.isCrossingBox);
        const ItemBox& left = copy.At(2, 3);
        const ItemBox& moved = copy.At(2, 5);
        EXPECT_EQ(left.value, 'A');
        EXPECT_FALSE(left.isCrossed);
        EXPECT_EQ(moved.value, 'A');
        EXPECT_EQ(moved.indexWord, isCrossingBox ? 1 : 0);
        // The word left behind always ends up in indexWord. When the box of word 0 is taken, word
        // 1 moves over from indexWordCross.
        EXPECT_EQ(left.indexWord, isCrossingBox ? 0 : 1);
    }
}

TEST_F(DropRuleTest, CellsAreFoundWithSignedOffsetsAndHalvesGoToTheEvenOne)
{
    const GridGeometry grid{.origin = {-500, 400}};
    const float step = GridGeometry::Step;
    EXPECT_EQ(grid.CellAt(grid.PositionOf({3, 4})), (GridCell{3, 4}));
    // Rows grow downwards, against the vertical axis, so a negative vertical offset gives a
    // positive row. Half a step lies between cells 0 and 1 and goes to 0.
    EXPECT_EQ(grid.CellAt(grid.origin + Vec2{0.5f * step, -0.5f * step}), (GridCell{0, 0}));
    // Row 2.5 goes down to 2 while column 1.5 goes up to 2, as 2 is the even neighbour of both.
    EXPECT_EQ(grid.CellAt(grid.origin + Vec2{1.5f * step, -2.5f * step}), (GridCell{2, 2}));
    // Left of and above the grid: never a mirrored cell inside it.
    EXPECT_EQ(grid.CellAt(grid.origin + Vec2{-0.8f * step, 0.9f * step}), (GridCell{-1, -1}));
}

TEST_F(DropRuleTest, TheBoardFrameStopsAtTheFirstCellOutsideTheGrid)
{
    const MatrixBoxs grid;
    const Vec2 origin{0, 0};
    // With a step of 1, half a step right of and below the origin makes the frame begin at the
    // next cell, [1, 1], and take in 9 rows of 12 columns.
    const auto whole = BoardFrame(grid, {0.5f, -0.5f}, origin, 1);
    ASSERT_EQ(whole.size(), 9u * 12u);
    EXPECT_EQ(whole.front(), (GridCell{1, 1}));
    EXPECT_EQ(whole.back(), (GridCell{9, 12}));

    // Rows 21 to 24 fit; row 25 is the first outside.
    const auto cut = BoardFrame(grid, {0.5f, -20.5f}, origin, 1);
    EXPECT_EQ(cut.size(), 4u * 12u);
    EXPECT_EQ(cut.back(), (GridCell{24, 12}));
}

} // namespace
} // namespace quorvel
