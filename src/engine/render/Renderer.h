#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/core/Lifetime.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Painter.h"
#include "engine/render/Backdrop.h"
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

    /// Brings the frame up to date, and tells which areas that changed: none, when the scene looks as it did. Once a
    /// frame has settled (drawn from the same scene twice, the same both times, with no picture still to come), a scene
    /// in which no graphic's look has changed and nothing has moved is not drawn again.
    std::span<const Damage> Render();
    /// Empty while it draws elsewhere.
    const Bitmap& Frame() const { return frame; }

    /// The first half of Render, drawn whether or not anything changed.
    const DrawList& BuildDrawList();

    void Prepare(const Sprite& sprite, Vec2 worldSize);
    /// Starts on a raster of that sprite at that size in pixels before there is a renderer to keep it, such as the
    /// first screen's backdrop while the program opens its window: the next renderer of moving pictures takes it as
    /// prepared.
    static void PrepareEarly(const Sprite& sprite, Vec2 pixels) { RasterCache::PrepareEarly(sprite, pixels); }
    std::size_t CachedBytes() const { return cache.Bytes(); }

private:
    Affine WorldToPixels() const;
    /// Places the graphics, and tells whether they and their looks are those of the last frame.
    bool PlaceAndCompare();
    const DrawList& DrawPlaced();
    void Restart();

    Footage footage;
    Bitmap frame;
    /// The frame's pixels, or those it draws into.
    PixelView target;
    DamageGrid grid;
    Backdrop backdrop;
    RasterCache cache;
    DrawList list;
    std::vector<PlacedGraphic> placed;

    /// What the last frame was drawn from.
    std::vector<const SceneObject*> withSettings;
    std::uint64_t lastRevision = 0;
    std::uint64_t lastSettings = 0;
    std::vector<PlacedGraphic> lastPlaced;
    std::vector<std::uint64_t> looks;
    std::vector<std::uint64_t> lastLooks;
    Affine lastWorldToPixels;
    /// Drawing the last frame's scene again would draw the same.
    bool settled = false;
};

} // namespace quorvel
