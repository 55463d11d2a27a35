#pragma once

#include "game/levels/Chapter.h"

#include <string>
#include <vector>

namespace quorvel {

/// Row by row, a dot for an empty cell; every letter belongs to the word of its row.
inline Level Board(const std::vector<std::string>& rows, const std::vector<int>& words)
{
    Level board{.w = int(rows.size()), .h = int(rows.front().size())};
    for (int row = 0; row < board.w; ++row) {
        for (const char letter : rows[row])
            board.b.push_back(letter == '.' ? BoxInfo{} : BoxInfo{.v = {letter}, .i = words[row]});
    }
    return board;
}

/// The letters of a board, row by row, with a dot for each empty cell.
inline std::vector<std::string> LettersOf(const Level& board)
{
    std::vector<std::string> rows(board.w);
    for (int cell = 0; const BoxInfo& box : board.b)
        rows[cell++ / board.h] += box.IsEmpty() ? "." : box.v;
    return rows;
}

} // namespace quorvel
