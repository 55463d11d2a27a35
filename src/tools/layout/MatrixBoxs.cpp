/*
 * Keeps a grid of letter cells in one flat vector and cuts the part that holds letters out of it
 * as a board. Each cell carries its own x and y, so a plain scan of the vector finds the bounds,
 * and both the lowest row and the exported board follow from them.
 */
#include "tools/layout/MatrixBoxs.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel {

MatrixBoxs::MatrixBoxs(int width, int height)
    : width(width), height(height), matrixItemBox(std::size_t(width) * std::size_t(height))
{
    InitMatrixBox();
}

void MatrixBoxs::InitMatrixBox()
{
    ItemBox* cell = matrixItemBox.data();
    for (int x = 0; x < width; ++x) {
        // The walk has to visit the cells in the order that IndexOf computes, or a cell would
        // carry coordinates other than its own.
        for (int y = 0; y < height; ++y, ++cell)
            *cell = {.localPosition = cell->localPosition, .x = x, .y = y};
    }
}

int MatrixBoxs::GetLowestRowInMatrix() const
{
    const auto bounds = Bounds();
    return std::max(bounds.top + bounds.rows - 1, 0);
}

LetterBounds MatrixBoxs::Bounds() const
{
    // Each start value is beaten by the first letter found; a bottom still at -1 afterwards means
    // that there was none.
    int top = width, bottom = -1, left = height, right = -1;
    for (const auto& cell : matrixItemBox) {
        if (cell.IsEmpty())
            continue;
        top = std::min(top, cell.x);
        bottom = std::max(bottom, cell.x);
        left = std::min(left, cell.y);
        right = std::max(right, cell.y);
    }
    return bottom < 0 ? LetterBounds{} : LetterBounds{top, left, bottom - top + 1, right - left + 1};
}

Level MatrixBoxs::ToBoard() const
{
    const auto bounds = Bounds();
    Level board{.w = bounds.rows, .h = bounds.columns};
    for (int row = 0; row < bounds.rows; ++row) {
        for (int column = 0; column < bounds.columns; ++column) {
            const auto& cell = At(bounds.top + row, bounds.left + column);
            board.b.push_back({.v = {cell.value},
                               .i = cell.indexWord,
                               .ic = cell.isCrossed && !cell.IsEmpty(),
                               .iw = cell.indexWordCross});
        }
    }
    return board;
}

int MatrixBoxs::IndexOf(int x, int y) const
{
    // Without this check, y = 25 in a 25 by 25 matrix would land on the first cell of the next
    // row.
    if (!Contains(x, y))
        throw std::out_of_range("The cell lies outside the matrix.");
    return x * height + y;
}

} // namespace quorvel
