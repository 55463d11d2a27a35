#pragma once

#include "tools/layout/MatrixBoxs.h"

#include <string>
#include <vector>

namespace quorvel {

/// Rows of letters, with a dot for each empty cell.
using MatrixPicture = std::vector<std::string>;

inline MatrixPicture PictureOf(const MatrixBoxs& matrix)
{
    const Level board = matrix.ToBoard();
    MatrixPicture rows(board.w);
    for (int cell = 0; const auto& box : board.b)
        rows[cell++ / board.h] += box.IsEmpty() ? "." : box.v;
    return rows;
}

} // namespace quorvel
