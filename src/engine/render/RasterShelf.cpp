/*
 * Remembers the sizes a sprite was drawn at and picks the best of its rasters for a wanted shape.
 * Sizes are collected for the current frame and compared with those of the frame directly before,
 * which tells a sprite at rest from one that is changing size. The searches return pointers into
 * the list of rasters, so a result holds only while its entry stays there.
 */
#include "engine/render/RasterShelf.h"

#include <limits>

namespace quorvel {
namespace {

bool HasSize(const std::vector<Vec2>& sizes, Vec2 size)
{
    constexpr float RoundingError = 0.002f;
    return std::ranges::any_of(sizes, [&](Vec2 other) {
        return std::abs(other.x - size.x) < RoundingError && std::abs(other.y - size.y) < RoundingError;
    });
}

/// Whether scaling puts the borders, and the seams of tiles, about where they belong.
bool ScalesTo(const RasterAxis& have, const RasterAxis& wanted, bool tiled)
{
    // A border of 10 on a length of 100, wanted as 21 on 200, passes: 10 * 2 = 20 is within 1.5
    // pixels of 21.
    const float factor = float(wanted.length) / float(have.length);
    const auto lands = [&](int from, int to) { return std::abs(float(from) * factor - float(to)) <= 1.5f; };
    return lands(have.before, wanted.before) && lands(have.after, wanted.after) &&
           (!tiled || lands(have.base, wanted.base));
}

bool ScalesTo(const RasterShape& have, const RasterShape& wanted)
{
    return have.greyscale == wanted.greyscale && have.tiled == wanted.tiled &&
           ScalesTo(have.across, wanted.across, have.tiled) && ScalesTo(have.down, wanted.down, have.tiled);
}

/// Blur from enlarging shows much sooner than what shrinking loses.
float Blemish(float magnification)
{
    // An exact fit costs 0. Enlarging 1.5 times costs (1.5 - 1) * 4 = 2, as much as shrinking to a
    // third.
    return magnification > 1 ? (magnification - 1) * 4 : 1 / magnification - 1;
}

} // namespace

bool RasterShelf::NoteSizeAndTellIfResting(Vec2 size, std::int64_t frame)
{
    if (frame != sizesFrame) {
        lastSizes.clear();
        // After a gap of a frame or more the old sizes stay dropped, so the sprite counts as just
        // shown.
        if (frame == sizesFrame + 1)
            lastSizes = sizes;
        sizes.clear();
        sizesFrame = frame;
    }
    if (!HasSize(sizes, size)) {
        sizes.push_back(size);
        // Makes room now, so that the copy at the next frame need not allocate.
        lastSizes.reserve(sizes.capacity());
    }
    return lastSizes.empty() || HasSize(lastSizes, size);
}

CachedRaster* RasterShelf::FindSharp(const RasterShape& shape)
{
    const auto found =
        std::ranges::find_if(Rasters, [&](const CachedRaster& each) { return each.sharp && each.shape == shape; });
    return found == Rasters.end() ? nullptr : &*found;
}

CachedRaster* RasterShelf::FindNearest(const RasterShape& shape)
{
    CachedRaster* nearest = nullptr;
    float least = std::numeric_limits<float>::infinity();
    for (CachedRaster& each : Rasters) {
        const Vec2 magnification = Magnification(each.shape, shape);
        // The worse of the two axes decides.
        const float blemish = std::max(Blemish(magnification.x), Blemish(magnification.y));
        if (blemish < least && ScalesTo(each.shape, shape)) {
            nearest = &each;
            least = blemish;
        }
    }
    return nearest;
}

Vec2 Magnification(const RasterShape& have, const RasterShape& wanted)
{
    return {float(wanted.across.length) / float(have.across.length),
            float(wanted.down.length) / float(have.down.length)};
}

} // namespace quorvel
