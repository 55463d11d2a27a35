#include "engine/render/Raster.h"

#include "engine/render/PixelPack.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

using namespace PixelPack;

Pack Grey(Pack pack)
{
    const Pack light = ((pack >> 16 & 255) * 77 + (pack >> 8 & 255) * 150 + (pack & 255) * 29) >> 8;
    return (pack & 0xFF000000) | light * 0x010101;
}

std::uint32_t Straightened(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0 || alpha == 255)
        return pixel;
    const auto channel = [&](int shift) { return ((pixel >> shift & 255) * 255 + alpha / 2) / alpha << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

/// Where in the base a pixel of the raster lies, in 256ths of a pixel.
int PlaceInBase(const RasterAxis& axis, bool tiled, int index)
{
    if (tiled)
        return index % axis.base * 256;
    if (index < axis.before)
        return index * 256;
    if (index >= axis.length - axis.after)
        return (index - axis.length + axis.base) * 256;

    const auto middle = float(axis.base - axis.before - axis.after);
    const float along = (float(index - axis.before) + 0.5f) / float(axis.length - axis.before - axis.after);
    // Where the two borders touch, the middle is the blend of the pixels that meet there.
    const float place = middle > 0 ? std::clamp(along * middle - 0.5f, 0.f, middle - 1) : -0.5f;
    return std::clamp(int(std::lround((float(axis.before) + place) * 256)), 0, (axis.base - 1) * 256);
}

} // namespace

RasterAxis RasterAxis::Scaled(float factor) const
{
    const auto up = [&](int pixels) { return int(std::ceil(float(pixels) * factor)); };
    const auto down = [&](int pixels) { return int(float(pixels) * factor); };
    return {up(length), up(base), down(before), down(after)};
}

Raster::Raster(int width, int height, bool opaque)
    : width(width), height(height), opaque(opaque), pixels(std::size_t(Stride()) * (height + 3) + Length)
{}

Raster::Raster(const Bitmap& bitmap, bool greyscale)
    : Raster(bitmap.Width, bitmap.Height,
             std::ranges::all_of(bitmap.Pixels, [](std::uint32_t pixel) { return pixel >> 24 == 255; }))
{
    for (int y = 0; y < height; ++y) {
        std::copy_n(&bitmap.At(0, y), width, Row(y));
        ChangeRow(Row(y), width, [&](int, Pack pack) { return Premultiplied(greyscale ? Grey(pack) : pack); });
    }
}

Raster::Raster(const Raster& base, const RasterShape& shape)
    : Raster(shape.across.length, shape.down.length, base.opaque)
{
    std::vector<std::uint32_t> columns(width + Length);
    for (int x = 0; x < width; ++x)
        columns[x] = PlaceInBase(shape.across, shape.tiled, x);

    Raster widened(width, base.height, opaque);
    for (int y = 0; y < base.height; ++y) {
        const auto gather = [row = base.Row(y)](Pack x) { return Pack{row[x[0]], row[x[1]], row[x[2]], row[x[3]]}; };
        ChangeRow(widened.Row(y), width, [&](int at, Pack) {
            const Pack place = Load(&columns[at]);
            return Mix(gather(place >> 8), gather((place >> 8) + 1), place & 255);
        });
    }

    for (int y = 0; y < height; ++y) {
        const int place = PlaceInBase(shape.down, shape.tiled, y);
        const std::uint32_t* upper = widened.Row(place >> 8);
        const std::uint32_t* lower = upper + Stride();
        ChangeRow(Row(y), width, [&](int at, Pack) { return Mix(Load(upper + at), Load(lower + at), place & 255); });
    }
}

Raster Raster::Resized(int newWidth, int newHeight) const
{
    Bitmap straight = Bitmap::Transparent(width, height);
    for (int y = 0; y < height; ++y)
        std::transform(Row(y), Row(y) + width, &straight.At(0, y), Straightened);
    return Raster(straight.Resized(newWidth, newHeight));
}

} // namespace quorvel
