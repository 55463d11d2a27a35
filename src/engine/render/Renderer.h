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

    /// Brings the frame up to date, and tells which areas that changed: none, when the scene looks as it did.
    std::span<const Damage> Render();
    const Bitmap& Frame() const { return frame; }

    /// The first half of Render.
    const DrawList& BuildDrawList();

    void Prepare(const Sprite& sprite, Vec2 worldSize);
    std::size_t CachedBytes() const { return cache.Bytes(); }

private:
    Affine WorldToPixels() const;

    Footage footage;
    Bitmap frame;
    DamageGrid grid;
    RasterCache cache;
    DrawList list;
    std::vector<PlacedGraphic> placed;
};

} // namespace quorvel
