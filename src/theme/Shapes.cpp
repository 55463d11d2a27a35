/*
 * Writes white rounded squares and rims as SVG, and gives all but the disc a border as wide as the
 * corner radius, so that stretching spares the corners.
 */
#include "theme/Shapes.h"

#include <fmt/format.h>

namespace quorvel::theme {

namespace {

// The strip between the two borders: radius 20 gives a side of 44, with 20 fixed at each end.
constexpr float StretchedMiddle = 4;

Sprite Box(float side, float radius)
{
    const auto svg = [=] {
        return fmt::format(
            R"(<svg width="{0}" height="{0}"><rect width="{0}" height="{0}" rx="{1}" fill="#fff"/></svg>)", side,
            radius);
    };
    return Sprite::FromSvg({.key = fmt::format("box {} {}", side, radius), .size = {side, side}, .svg = svg});
}

} // namespace

Sprite Disc()
{
    return Box(256, 128);
}

Sprite RoundedBox(float radius)
{
    return Box(2 * radius + StretchedMiddle, radius).WithBorder(Insets::All(radius));
}

Sprite Pill()
{
    // Larger than any pill, so that the border always shrinks to half the short side.
    return RoundedBox(160);
}

Sprite RoundedRim(float radius, float thickness)
{
    const float side = 2 * radius + StretchedMiddle;
    const auto svg = [=] {
        // SVG centres a stroke on its outline, so the rectangle moves in by half the thickness.
        // Radius 20 and thickness 6 give x 3, width 38 and rx 17, and the outer corner comes back
        // to 20.
        return fmt::format(R"(<svg width="{0}" height="{0}"><rect x="{1}" y="{1}" width="{2}" height="{2}" rx="{3}" )"
                           R"(fill="none" stroke="#fff" stroke-width="{4}"/></svg>)",
                           side, thickness / 2, side - thickness, radius - thickness / 2, thickness);
    };
    return Sprite::FromSvg({.key = fmt::format("rim {} {}", radius, thickness), .size = {side, side}, .svg = svg})
        .WithBorder(Insets::All(radius));
}

} // namespace quorvel::theme
