#pragma once

#include "engine/core/Math.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RasterShelf.h"

#include <span>
#include <variant>
#include <vector>

namespace quorvel {

/// One thing to draw, in the pixels of the frame.
struct DrawItem {
    struct Fill {};
    /// A raster, pixel for pixel.
    struct Copy {
        const CachedRaster* picture;
        int left;
        int top;
    };
    /// A raster that is scaled, turned or mirrored.
    struct Warp {
        const CachedRaster* picture;
        Affine toRaster;
        /// The part that is drawn, in the raster's pixels.
        Rect part;
    };
    struct Line {
        std::size_t firstPoint;
        std::size_t pointCount;
        float radius;
    };

    std::variant<Fill, Copy, Warp, Line> what;
    /// Premultiplied.
    std::uint32_t tint;
    /// It changes nothing outside, which is how it is clipped.
    PixelRect bounds;
    /// Here it hides all that was drawn before it.
    PixelRect opaque;
};

/// A frame, back to front. It keeps its memory from one frame to the next.
struct DrawList {
    std::vector<DrawItem> Items;
    std::vector<Vec2> Points;

    std::span<const Vec2> PointsOf(const DrawItem::Line& line) const
    {
        return std::span(Points).subspan(line.firstPoint, line.pointCount);
    }

    void Clear()
    {
        Items.clear();
        Points.clear();
    }
};

} // namespace quorvel
