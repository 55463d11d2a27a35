#pragma once

#include "engine/canvas/Layout.h"
#include "engine/core/Math.h"

namespace quorvel {

class ListCell;

/// The way a list runs. It lets a list think in distances from its start edge, whichever edge that is: the top or the
/// left, and when reversed the bottom or the right.
struct ListTrack {
    Axis axis = Axis::Vertical;
    bool reversed = false;
    Insets padding;

    float PaddingBefore() const;
    float PaddingAfter() const;

    float StartOf(const ListCell& cell) const;
    float EndOf(const ListCell& cell) const;

    /// Hangs the cell from the start edge, and gives it its length.
    void Resize(ListCell& cell, float length) const;
    /// Moves the cell's start there. It spans the list between the paddings, less `further` at its sides.
    void Place(ListCell& cell, float start, Insets further = {}) const;
};

} // namespace quorvel
