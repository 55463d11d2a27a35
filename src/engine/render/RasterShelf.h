#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/Raster.h"

#include <list>
#include <memory>
#include <vector>

namespace quorvel {

struct CachedRaster {
    RasterShape shape;
    Raster raster;
    /// No other raster of its cache ever has it.
    std::uint64_t id;
    /// Made from the sprite itself, and not by shrinking another raster.
    bool sharp;
    std::int64_t lastUsed;
    /// Made ahead of its first drawing, which has not come yet: a full cache keeps it for that drawing, and only the
    /// sweep of what has long gone unused takes it.
    bool awaitsDrawing;
};

/// What the cache knows of one sprite: its rasters, and the sizes it was lately drawn at.
class RasterShelf {
public:
    explicit RasterShelf(std::shared_ptr<const SpriteSource> source) : Source(std::move(source)) {}

    std::shared_ptr<const SpriteSource> Source;
    std::list<CachedRaster> Rasters;

    /// Notes that the sprite is drawn at this size, in pixels. It rests unless the last frame drew it at others only.
    bool NoteSizeAndTellIfResting(Vec2 size, std::int64_t frame);
    /// The frame before the one of the last noted size drew the sprite nowhere: it has just come into sight.
    bool JustShown() const { return lastSizes.empty(); }

    CachedRaster* FindSharp(const RasterShape& shape);
    /// The raster that, scaled, looks most like that shape; null when none would look like it at all.
    CachedRaster* FindNearest(const RasterShape& shape);

private:
    std::vector<Vec2> sizes;
    std::vector<Vec2> lastSizes;
    std::int64_t sizesFrame = -1;
};

/// How many times larger `wanted` is than `have`.
Vec2 Magnification(const RasterShape& have, const RasterShape& wanted);

} // namespace quorvel
