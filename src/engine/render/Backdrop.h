#pragma once

#include "engine/graphics/Bitmap.h"
#include "engine/render/DamageGrid.h"

namespace quorvel {

/// The items at the bottom of a large frame that stay as they are while much of what lies over them changes, drawn once
/// and kept as a picture: while a dialog's dimming fades over a screen, or rays turn over a landscape, the damage is
/// copied from it and only the items over it are drawn again. Each cell of it is drawn when the damage first comes
/// there, and again wherever what those items show there has changed; it is let go once no frame has drawn from it for
/// a while.
class Backdrop {
public:
    /// Less damage than this many pixels, such as all of a frame of 540x960, is drawn again in a few milliseconds: too
    /// little to be worth a picture as large as the frame.
    static constexpr std::size_t LeastDamage = 1'000'000;

    explicit Backdrop(std::size_t leastDamage = LeastDamage) : leastDamage(leastDamage) {}

    /// How many items at the bottom of the list it holds: the comparison of the frame's list fingerprints what they
    /// show. None when it holds nothing.
    std::size_t Depth() const { return depth; }

    /// Draws one area of damage, as Composite would; `grid` has compared the frame's list, with `Depth()` items under.
    void Composite(const DrawList& list, const Damage& damage, const DamageGrid& grid, PixelView frame);
    /// Once a frame's damage is drawn, chooses how many items it holds from the next frame on: `unchanged` at the
    /// bottom of the list were as they were in the frame before.
    void EndFrame(std::size_t unchanged, std::span<const Damage> damaged);
    /// A frame that drew nothing.
    void Rest();
    void Drop();

    std::size_t Bytes() const { return picture.Pixels.size() * sizeof(std::uint32_t); }

private:
    std::size_t leastDamage;
    Bitmap picture;
    std::size_t depth = 0;
    int columns = 0;
    /// For each cell, the fingerprint of what the items it holds show there, or 0 where it has not been drawn.
    std::vector<std::uint64_t> held;
    /// In this frame, in pixels.
    std::size_t copied = 0;
    std::size_t drawn = 0;
    int framesUnused = 0;
    int framesMostlyDrawn = 0;
};

} // namespace quorvel
