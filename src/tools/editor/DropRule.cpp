/*
 * Applies the drop of a letter box to the matrix and works out which cells a board frame covers. A
 * cell holds one letter for one or two words: a single word is kept in indexWord, and a second one
 * in indexWordCross while isCrossed is set. SetCurrentBoxSelected makes its checks before its
 * first write, which is why a refusal changes nothing.
 */
#include "tools/editor/DropRule.h"

#include "engine/core/Log.h"

#include <cmath>

namespace quorvel {

namespace {

constexpr int FrameRows = 9;
constexpr int FrameColumns = 12;

Drop Refuse(DropOutcome outcome, GridCell source, bool isCrossingBox, std::string_view reason)
{
    Log::Error(reason);
    return {outcome, source, isCrossingBox};
}

} // namespace

// Rows count downwards while y grows upwards, hence the swapped subtraction. With the origin at
// (0, 0), the point (159, -106) gives row 1 and column 2, as 1.5 goes to the even 2.
GridCell GridGeometry::CellAt(Vec2 local) const
{
    // nearbyint rounds halves to even in the default rounding mode.
    return {static_cast<int>(std::nearbyint((origin.y - local.y) / Step)),
            static_cast<int>(std::nearbyint((local.x - origin.x) / Step))};
}

Drop SetCurrentBoxSelected(MatrixBoxs& matrix, GridCell source, GridCell target, bool isCrossingBox)
{
    if (target == source)
        return {DropOutcome::Returned, source, isCrossingBox};
    if (!matrix.Contains(target.x, target.y))
        return Refuse(DropOutcome::OutsideGrid, source, isCrossingBox, "[INFO] Can't drop a letter outside the grid!");

    ItemBox& from = matrix.At(source.x, source.y);
    ItemBox& to = matrix.At(target.x, target.y);
    if (!to.IsEmpty() && to.value != from.value)
        return Refuse(DropOutcome::DifferentLetter, source, isCrossingBox,
                      "[INFO] Can't cross 2 words different value!");

    const char letter = from.value;
    int movingWord = from.indexWord;
    if (from.isCrossed) {
        if (to.isCrossed)
            return Refuse(DropOutcome::FourWords, source, isCrossingBox,
                          "[INFO] Can't cross 4 words at the same position");
        // The word that stays is the one whose box was not dragged.
        movingWord = isCrossingBox ? from.indexWordCross : from.indexWord;
        // When the first word leaves, the second takes its place, so that a lone word is found in
        // indexWord. The letter stays for it.
        if (!isCrossingBox)
            from.indexWord = from.indexWordCross;
        from.isCrossed = false;
    } else if (to.isCrossed) {
        return Refuse(DropOutcome::ThreeWords, source, isCrossingBox,
                      "[INFO] Can't cross 3 words at the same position");
    } else {
        from.value = ItemBox::Blank;
    }

    if (to.IsEmpty()) {
        to.value = letter;
        to.indexWord = movingWord;
        return {DropOutcome::Moved, target, false};
    }
    // Word 3 dropped on the same letter of word 5 leaves indexWord 5 and indexWordCross 3.
    to.isCrossed = true;
    to.indexWordCross = movingWord;
    return {DropOutcome::Moved, target, true};
}

std::vector<GridCell> BoardFrame(const MatrixBoxs& matrix, Vec2 point, Vec2 origin, float cellSize)
{
    const int firstRow = static_cast<int>(std::abs(point.y - origin.y) / cellSize) + 1;
    const int firstColumn = static_cast<int>(std::abs(point.x - origin.x) / cellSize) + 1;
    std::vector<GridCell> cells;
    for (int row = firstRow; row < firstRow + FrameRows; ++row) {
        for (int column = firstColumn; column < firstColumn + FrameColumns; ++column) {
            // Nothing is clipped: in a grid of 20 columns, a frame that starts at column 12 gets
            // cells 12 to 19 of its first row and no second row.
            if (!matrix.Contains(row, column))
                return cells;
            cells.push_back({row, column});
        }
    }
    return cells;
}

} // namespace quorvel
