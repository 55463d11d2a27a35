#pragma once

#include "game/levels/Chapter.h"
#include "tools/layout/ItemBox.h"

#include <span>
#include <vector>

namespace quorvel {

/// The rows and columns that the letters of a matrix span; none of either when there is no letter.
struct LetterBounds {
    int top = 0;
    int left = 0;
    int rows = 0;
    int columns = 0;
};

/// The matrix that a board is laid out on. Mind the names: `width` counts the rows and `height` the columns.
class MatrixBoxs {
public:
    MatrixBoxs() : MatrixBoxs(25, 25) {}
    MatrixBoxs(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

    /// Throws std::out_of_range outside the matrix.
    ItemBox& At(int x, int y) { return matrixItemBox[IndexOf(x, y)]; }
    const ItemBox& At(int x, int y) const { return matrixItemBox[IndexOf(x, y)]; }
    /// False outside the matrix.
    bool HasLetter(int x, int y) const { return Contains(x, y) && !At(x, y).IsEmpty(); }

    /// Row by row.
    std::span<ItemBox> Cells() { return matrixItemBox; }
    std::span<const ItemBox> Cells() const { return matrixItemBox; }

    /// Empties every cell. Where an editor draws them is kept.
    void InitMatrixBox();

    /// 0 when there is no letter.
    int GetLowestRowInMatrix() const;
    LetterBounds Bounds() const;

    /// The smallest rectangle around the letters, as a board file keeps it.
    Level ToBoard() const;

private:
    int IndexOf(int x, int y) const;

    int width;
    int height;
    std::vector<ItemBox> matrixItemBox;
};

} // namespace quorvel
