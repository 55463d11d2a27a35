#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/core/Lifetime.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Painter.h"
#include "engine/render/DamageGrid.h"
#include "engine/render/RasterCache.h"

namespace quorvel {

/// Draws what the camera sees into a bitmap, on the processor, touching only what changed since its last frame.
class Renderer : public Lifetime {
public:
    Renderer(int width, int height, Footage footage);

    /// The one that was last made for moving pictures, while it exists.
    static Ref<Renderer> Current();

    void Resize(int width, int height);
    /// From now on draws into those pixels, which keep what it drew there from one frame to the next, in place of a
    /// frame of its own; a window's, for one, which then needs no copy of the picture. It starts by drawing them whole.
    void DrawInto(PixelView pixels);

    /// Brings the frame up to date, and tells which areas that changed: none, when the scene looks as it did.
    std::span<const Damage> Render();
    /// Empty while it draws elsewhere.
    const Bitmap& Frame() const { return frame; }

    /// The first half of Render.
    const DrawList& BuildDrawList();

    void Prepare(const Sprite& sprite, Vec2 worldSize);
    std::size_t CachedBytes() const { return cache.Bytes(); }

private:
    Affine WorldToPixels() const;

    Footage footage;
    Bitmap frame;
    /// The frame's pixels, or those it draws into.
    PixelView target;
    DamageGrid grid;
    RasterCache cache;
    DrawList list;
    std::vector<PlacedGraphic> placed;
};

} // namespace quorvel
