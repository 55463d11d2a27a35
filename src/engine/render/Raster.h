#pragma once

#include "engine/graphics/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel {

/// How one side of a raster is made from the same side of a plain picture, its base.
struct RasterAxis {
    int length = 1;
    int base = length;
    /// The pixels at either end that are copied as they are; what lies between them stretches.
    int before = 0;
    int after = 0;

    RasterAxis Scaled(float factor) const;
    bool operator==(const RasterAxis&) const = default;
};

/// All that decides a raster's pixels, apart from its sprite.
struct RasterShape {
    RasterAxis across;
    RasterAxis down;
    /// The base repeats instead of stretching.
    bool tiled = false;
    bool greyscale = false;

    RasterShape Base() const { return {{across.base}, {down.base}, false, greyscale}; }
    RasterShape Scaled(float factor) const { return {across.Scaled(factor), down.Scaled(factor), tiled, greyscale}; }
    float Area() const { return float(across.length) * float(down.length); }
    bool operator==(const RasterShape&) const = default;
};

/// A picture ready to be drawn: premultiplied, inside a transparent frame that gives it smooth edges when it is scaled
/// or turned.
class Raster {
public:
    explicit Raster(const Bitmap& bitmap, bool greyscale = false);

    /// Slices or tiles `base`, which has the shape's base size.
    Raster(const Raster& base, const RasterShape& shape);

    /// By averaging.
    Raster Resized(int newWidth, int newHeight) const;

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsOpaque() const { return opaque; }
    std::size_t Bytes() const { return pixels.size() * sizeof(std::uint32_t); }

    /// May be read from one pixel before the picture to two rows, and a pack of pixels, past it.
    const std::uint32_t* Row(int y) const { return pixels.data() + std::ptrdiff_t(y + 1) * Stride() + 1; }
    int Stride() const { return width + 2; }

private:
    Raster(int width, int height, bool opaque);

    std::uint32_t* Row(int y) { return pixels.data() + std::ptrdiff_t(y + 1) * Stride() + 1; }

    int width;
    int height;
    bool opaque;
    std::vector<std::uint32_t> pixels;
};

} // namespace quorvel
