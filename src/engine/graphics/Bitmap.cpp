/*
 * Resizes in two steps for each new row: the old rows under it are blended into one row of sums,
 * and that row is then blended along x into pixels. The sums hold colour multiplied by alpha, and
 * ToPixel divides the alpha out again at the end.
 */
#include "engine/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

/// Blue, green and red weighted by alpha, then alpha.
using Sum = float __attribute__((ext_vector_type(4)));

Sum Weighted(std::uint32_t pixel)
{
    return Sum{float(pixel & 255), float(pixel >> 8 & 255), float(pixel >> 16 & 255), 1} * float(pixel >> 24);
}

// Opaque red averaged equally with a clear pixel sums to red 32512.5 and alpha 127.5, which gives
// full red 255 at alpha 128.
std::uint32_t ToPixel(Sum sum)
{
    // Such an alpha would round to 0 anyway, and leaving here avoids a division by zero.
    if (sum.w < 0.5f)
        return 0;
    // Nothing here is negative, so adding a half and cutting off rounds to the nearest.
    // NOLINTBEGIN(bugprone-incorrect-roundings)
    const Sum color = sum / sum.w + 0.5f;
    return std::uint32_t(sum.w + 0.5f) << 24 | std::uint32_t(color.z) << 16 | std::uint32_t(color.y) << 8 |
           std::uint32_t(color.x);
    // NOLINTEND(bugprone-incorrect-roundings)
}

} // namespace

Bitmap Bitmap::Transparent(int width, int height)
{
    return {width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
}

Bitmap Bitmap::Resized(int width, int height) const
{
    if (width == Width && height == Height)
        return *this;
    Bitmap resized = Transparent(width, height);
    // Without old pixels there is no row to take the address of.
    if (Pixels.empty())
        return resized;

    std::vector<Sum> row(Width);
    for (int y = 0; y < height; ++y) {
        std::ranges::fill(row, Sum{});
        ForEachShare(y, Height, height, [&](int oldY, float share) {
            const std::uint32_t* old = &At(0, oldY);
            for (Sum& sum : row)
                sum += Weighted(*old++) * share;
        });
        for (int x = 0; x < width; ++x) {
            Sum sum{};
            ForEachShare(x, Width, width, [&](int oldX, float share) { sum += row[oldX] * share; });
            resized.At(x, y) = ToPixel(sum);
        }
    }
    return resized;
}

} // namespace quorvel
