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

/// Blue, green, red and alpha of a pixel, with room for sums of shares of them.
using Sum = float __attribute__((ext_vector_type(4)));
using Bytes = std::uint8_t __attribute__((ext_vector_type(4)));

Sum Unpacked(std::uint32_t pixel)
{
    return __builtin_convertvector(std::bit_cast<Bytes>(pixel), Sum);
}

std::uint32_t Packed(Sum sum)
{
    // Nothing here is negative, so adding a half and cutting off rounds to the nearest; no colour exceeds its alpha.
    return std::bit_cast<std::uint32_t>(
        __builtin_convertvector(__builtin_elementwise_min(sum + 0.5f, Sum(sum.w + 0.5f)), Bytes));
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
    // Averaged premultiplied, each colour weighs as much as its alpha: that of transparent pixels does not bleed in.
    Raster resized(newWidth, newHeight, opaque);
    // Each new column's shares of the old ones, which every row has alike.
    struct Share {
        int from;
        float share;
    };
    std::vector<Share> shares;
    std::vector<std::size_t> columnStarts{0};
    for (int x = 0; x < newWidth; ++x) {
        ForEachShare(x, width, newWidth, [&](int oldX, float share) { shares.push_back({oldX, share}); });
        columnStarts.push_back(shares.size());
    }

    std::vector<Sum> row(width);
    for (int y = 0; y < newHeight; ++y) {
        std::ranges::fill(row, Sum{});
        ForEachShare(y, height, newHeight, [&](int oldY, float share) {
            const std::uint32_t* old = Row(oldY);
            for (int x = 0; x < width; ++x)
                row[x] += Unpacked(old[x]) * share;
        });
        std::uint32_t* shrunk = resized.Row(y);
        for (int x = 0; x < newWidth; ++x) {
            Sum sum{};
            for (std::size_t at = columnStarts[x]; at < columnStarts[x + 1]; ++at)
                sum += row[shares[at].from] * shares[at].share;
            shrunk[x] = Packed(sum);
        }
    }
    return resized;
}

} // namespace quorvel
