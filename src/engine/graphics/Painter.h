#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/PixelRect.h"

#include <optional>
#include <span>

namespace quorvel {

class RasterCache;
struct DrawList;
struct PlacedGraphic;

enum class Footage {
    /// Frame follows frame: what is changing its size is scaled from a raster at hand, and sharpens when it rests.
    Moving,
    /// Everything is sharp at once, so the picture depends on the scene alone.
    Still,
};

struct SpriteStyle {
    /// Local units for each unit of the sprite's border or tile.
    float borderScale = 1;
    /// Repeats the sprite from the top left corner.
    bool tiled = false;
    bool greyscale = false;
    /// Only what lies in it is drawn.
    std::optional<Rect> crop;
};

/// What a graphic draws with, in its object's local units. The graphic's clip and its groups' alpha are applied here;
/// its tint is for the graphic to pass.
class Painter {
public:
    /// What all the painters of a frame share.
    struct Target {
        DrawList& list;
        RasterCache& cache;
        Footage footage;
        Affine worldToPixels;
        PixelRect screen;
        /// Nothing is drawn: what lies under something opaque only keeps the rasters it would be drawn from.
        bool covered = false;
    };

    Painter(const Target& target, const PlacedGraphic& placed);

    /// Sliced when the sprite has a border. An upright sprite whose size rests is snapped to whole pixels.
    void DrawSprite(const Sprite& sprite, Rect rect, Color tint, const SpriteStyle& style = {});

    /// With round joints and ends, and smooth edges.
    void DrawLine(std::span<const Vec2> points, float width, Color color);

    /// A painter whose units `toLocal` turns into this one's.
    Painter Transformed(const Affine& toLocal) const;
    /// A painter that takes world units.
    Painter InWorld() const;

    bool CanShowAnything() const { return alpha > 0 && !clip.IsEmpty(); }

private:
    std::uint32_t Premultiplied(Color color) const;

    const Target& target;
    Affine toPixels;
    PixelRect clip;
    float alpha;
};

} // namespace quorvel
