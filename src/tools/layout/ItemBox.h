#pragma once

#include "engine/core/Math.h"

namespace quorvel {

/// A vertical word runs along x, down the board; a horizontal one along y, across it.
enum class WordDirection { None, Horizontal, Vertical, Crossed };

/// One cell of the matrix that a board is laid out on: `x` is its row and `y` its column.
struct ItemBox {
    static constexpr char Blank = ' ';

    /// Where an editor draws the cell.
    Vec2 localPosition;
    int x = 0;
    int y = 0;
    char value = Blank;
    bool isCrossed = false;
    /// The second word through the cell.
    int indexWordCross = 0;
    /// The first word through the cell.
    int indexWord = 0;
    /// Has been used as a crossing point.
    bool isMatchedCross = false;
    WordDirection DirectionWordOfItemBox = WordDirection::None;

    bool IsEmpty() const { return value == Blank; }
};

} // namespace quorvel
