#pragma once

#include "engine/core/Math.h"

namespace quorvel {

/// Whole pixels, with y pointing down. The right and bottom edges lie just outside it.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    /// Each edge at the nearest pixel boundary.
    static PixelRect Nearest(Rect r) { return {Snap(r.min.x), Snap(r.min.y), Snap(r.max.x), Snap(r.max.y)}; }
    /// Every pixel that the rectangle, grown by `margin`, may touch.
    static PixelRect Around(Rect r, float margin) { return Nearest(r.Inset(Insets::All(-margin - 0.5f))); }

    /// Centred things often fall on a half, so the tipping point lies beside it, where rounding errors do not flicker.
    /// Absurd values, NaN too, end up far off screen.
    static int Snap(float value)
    {
        constexpr int Far = 1 << 20;
        return std::abs(value) < Far ? RoundToInt(value + 0.01f) : value > 0 ? Far : -Far;
    }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr Vec2 Size() const { return {float(Width()), float(Height())}; }
    constexpr Vec2 Corner() const { return {float(left), float(top)}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(PixelRect o) const
    {
        return left <= o.left && top <= o.top && right >= o.right && bottom >= o.bottom;
    }
    constexpr PixelRect Intersection(PixelRect o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    constexpr bool operator==(const PixelRect&) const = default;
};

} // namespace quorvel
