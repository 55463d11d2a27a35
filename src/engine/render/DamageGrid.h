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

    /// At first, the whole frame. The areas do not overlap; they are good until the next call.
    std::span<const Damage> Compare(const DrawList& list);

private:
    struct Cell {
        std::uint64_t fingerprint = 0;
        std::uint64_t lastFingerprint = 0;
        std::size_t firstItem = 0;
    };

    PixelRect AreaOf(int column, int row) const;
    void Stamp(const DrawList& list, std::size_t index);
    void CollectDamage(int row);

    PixelRect frame;
    int columns;
    int rows;
    std::vector<Cell> cells;
    std::vector<Damage> damage;
};

} // namespace quorvel
