#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel {

/// Pixels kept elsewhere, such as in a window, in the same format as a bitmap's; each row `Stride` pixels after the
/// last.
struct PixelView {
    std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;

    std::uint32_t& At(int x, int y) const { return Pixels[y * Stride + x]; }
};

/// Pixels as 0xAARRGGBB, alpha not premultiplied, top row first.
struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    static Bitmap Transparent(int width, int height);

    std::uint32_t& At(int x, int y) { return Pixels[std::size_t(y) * Width + x]; }
    const std::uint32_t& At(int x, int y) const { return Pixels[std::size_t(y) * Width + x]; }

    /// Shrinks by averaging and grows smoothly. The colour of transparent pixels does not bleed into their neighbours.
    Bitmap Resized(int width, int height) const;

    PixelView View() { return {Pixels.data(), Width, Height, Width}; }

    bool operator==(const Bitmap&) const = default;
};

/// Averages the old pixels under a new one along one axis, handing each to `add` with its share of the new one. A box
/// one old pixel wide interpolates linearly.
template <class Add>
void ForEachShare(int index, int oldLength, int newLength, Add add)
{
    const float step = float(oldLength) / float(newLength);
    const float center = (float(index) + 0.5f) * step;
    const float from = std::max(center - std::max(step, 1.f) / 2, 0.f);
    const float to = std::min(center + std::max(step, 1.f) / 2, float(oldLength));
    const float perPixel = 1 / (to - from);
    for (int old = int(from); float(old) < to; ++old)
        add(old, (std::min(float(old + 1), to) - std::max(float(old), from)) * perPixel);
}

} // namespace quorvel
