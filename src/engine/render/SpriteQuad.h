#pragma once

#include "engine/graphics/Painter.h"
#include "engine/render/DrawList.h"

namespace quorvel {

/// One sprite as it lies on the frame. It works out which raster that takes, and how to draw it.
class SpriteQuad {
public:
    SpriteQuad(const Sprite& sprite, Rect rect, const SpriteStyle& style, const Affine& toPixels);

    /// Nothing when no pixel of it would show.
    std::optional<DrawItem> ToItem(const Painter::Target& target, PixelRect clip, std::uint32_t tint) const;
    /// For a sprite that something opaque covers: the raster that it would be drawn from at rest stays.
    void Keep(RasterCache& cache) const;

private:
    bool IsPieced() const { return style.tiled || sprite.Border() != Insets{}; }
    Vec2 PixelsPerSpriteUnit() const;
    PixelRect Snapped() const;
    RasterShape ShapeFor(Vec2 pixels) const;
    DrawItem Warped(const CachedRaster& picture, const Affine& place, PixelRect clip, std::uint32_t tint) const;

    const Sprite& sprite;
    Rect rect;
    const SpriteStyle& style;
    const Affine& toPixels;
    /// From fractions of the sprite, counted from its top left corner, to the frame.
    Affine quad;
    /// In pixels, along its own sides.
    Vec2 size;
    Rect box;
    bool upright;
};

/// The shape of an unsliced sprite of that many pixels.
RasterShape PlainShape(Vec2 pixels);

} // namespace quorvel
