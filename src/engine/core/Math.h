#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvel {

inline constexpr float RadiansPerDegree = std::numbers::pi_v<float> / 180;

constexpr float Clamp01(float value)
{
    return std::clamp(value, 0.f, 1.f);
}

/// Not clamped: eases that overshoot rely on it.
template <class T>
constexpr T Lerp(T from, T to, float t)
{
    return from + (to - from) * t;
}

/// Eases in and out; clamped.
constexpr float SmoothStep(float t)
{
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

/// Halves go to the even neighbour.
inline int RoundToInt(double value)
{
    return static_cast<int>(std::lrint(value));
}

/// A point or a size. In the world and on canvases y points up.
struct Vec2 {
    float x = 0;
    float y = 0;

    float Length() const { return std::hypot(x, y); }

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr bool operator==(const Vec2&) const = default;
};

inline float Distance(Vec2 a, Vec2 b)
{
    return (a - b).Length();
}

/// The unit vector at that angle, counter-clockwise from the positive x axis.
inline Vec2 Direction(float degrees)
{
    return {std::cos(degrees * RadiansPerDegree), std::sin(degrees * RadiansPerDegree)};
}

struct Insets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    static constexpr Insets All(float inset) { return {inset, inset, inset, inset}; }
    static constexpr Insets Symmetric(float across, float up) { return {across, up, across, up}; }
    constexpr bool operator==(const Insets&) const = default;
};

struct Rect {
    Vec2 min;
    Vec2 max;

    static constexpr Rect Around(Vec2 center, Vec2 size) { return {center - size / 2, center + size / 2}; }

    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr Vec2 Size() const { return max - min; }
    constexpr Vec2 Center() const { return (min + max) / 2; }
    /// The point at these fractions of the width and the height.
    constexpr Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
    constexpr bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr Rect Inset(Insets by) const { return {min + Vec2{by.left, by.bottom}, max - Vec2{by.right, by.top}}; }
    constexpr Rect Intersection(Rect other) const
    {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// Scale, rotation and offset in one: where the two axes and the origin end up.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    constexpr Vec2 ApplyToVector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Vec2 Apply(Vec2 point) const { return origin + ApplyToVector(point); }

    /// The upright box around the mapped rectangle.
    Rect Apply(Rect rect) const
    {
        const Vec2 across = xAxis * rect.Width();
        const Vec2 up = yAxis * rect.Height();
        return Rect::Around(Apply(rect.Center()),
                            {std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)});
    }

    /// First `inner`, then this.
    constexpr Affine operator*(const Affine& inner) const
    {
        return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
    }

    /// A map that was scaled to nothing has no inverse; it gives one that sends every point to the origin.
    constexpr Affine Inverse() const
    {
        const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
        if (determinant == 0)
            return {{}, {}, {}};
        Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
        inverse.origin = -inverse.ApplyToVector(origin);
        return inverse;
    }
    constexpr bool operator==(const Affine&) const = default;
};

} // namespace quorvel
