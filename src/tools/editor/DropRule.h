#pragma once

#include "engine/core/Math.h"
#include "tools/layout/MatrixBoxs.h"

#include <vector>

namespace quorvel {

/// A cell of the grid: `x` its row, `y` its column, as in the matrix.
struct GridCell {
    int x = 0;
    int y = 0;

    bool operator==(const GridCell&) const = default;
};

/// Where the grid's cells stand in the layer of the letter boxes: cell [x, y] lies `Step` units right of the origin
/// for each column and `Step` units down for each row.
struct GridGeometry {
    static constexpr float Step = 106;

    Vec2 origin;

    Vec2 PositionOf(GridCell cell) const { return {origin.x + Step * cell.y, origin.y - Step * cell.x}; }
    /// The nearest cell, halves going to the even one. Points left of or above the grid give negative numbers, so that
    /// they are never taken for cells inside it.
    GridCell CellAt(Vec2 local) const;
};

enum class DropOutcome {
    /// Dropped on its own cell.
    Returned,
    Moved,
    DifferentLetter,
    /// Both cells already hold two words.
    FourWords,
    /// The target already holds two words.
    ThreeWords,
    OutsideGrid,
};

struct Drop {
    DropOutcome outcome;
    /// Where the box stands now.
    GridCell cell;
    /// The box now stands for the second word of its cell.
    bool isCrossingBox = false;
};

/// The drop rule of a dragged letter box. A box stands for one word of its cell: the second one when
/// `isCrossingBox`. Only that word moves; the other one stays in the source cell on its own. A refused drop writes
/// its reason to the error log and leaves the matrix as it was.
Drop SetCurrentBoxSelected(MatrixBoxs& matrix, GridCell source, GridCell target, bool isCrossingBox);

/// The cells of a board-sized frame (9 rows by 12 columns) whose corner is the cell under `point`, counted from
/// `origin` in steps of `cellSize`. The frame stops at the first cell outside the grid.
std::vector<GridCell> BoardFrame(const MatrixBoxs& matrix, Vec2 point, Vec2 origin, float cellSize);

} // namespace quorvel
