#pragma once

#include "engine/render/DrawList.h"

namespace quorvel {

/// A part of the frame that has to be drawn again.
struct Damage {
    PixelRect area;
    /// The items before this one are hidden there.
    std::size_t firstItem;
};

/// Finds where a draw list differs from the one before. The frame is cut into cells, and each keeps a fingerprint of
/// the items that show in it, so neither insertions nor changes under something opaque disturb the rest.
class DamageGrid {
public:
    DamageGrid(int width, int height);

    /// At first, the whole frame. The areas do not overlap; they are good until the next call. Each cell also keeps a
    /// fingerprint of what the items below the one numbered `under` show in it.
    std::span<const Damage> Compare(const DrawList& list, std::size_t under = 0);
    /// How many items at the bottom of the list last compared are those of the list before it, in the same order.
    std::size_t Unchanged() const { return unchanged; }
    /// The fingerprint of what the items below the one that the last comparison was asked for show in that cell: two
    /// frames in which it is the same have the same pixels there, as drawn by those items alone.
    std::uint64_t FingerprintUnder(int column, int row) const { return cells[row * columns + column].under; }

    /// The side of a cell, in pixels. Each area of damage is a row of whole cells, cut off by the frame's edges.
    static constexpr int CellSize = 32;

private:
    struct Cell {
        std::uint64_t fingerprint = 0;
        std::uint64_t lastFingerprint = 0;
        std::size_t firstItem = 0;
        std::uint64_t under = 0;
    };

    PixelRect AreaOf(int column, int row) const;
    void Stamp(const DrawList& list, std::size_t index);
    void CollectDamage(int row);

    PixelRect frame;
    int columns;
    int rows;
    std::vector<Cell> cells;
    std::vector<Damage> damage;
    std::vector<std::uint64_t> items;
    std::vector<std::uint64_t> lastItems;
    std::size_t unchanged = 0;
};

} // namespace quorvel
