#include "theme/Shapes.h"

#include <fmt/format.h>

namespace quorvel::theme {

namespace {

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
    constexpr float StretchedMiddle = 4;
    return Box(2 * radius + StretchedMiddle, radius).WithBorder(Insets::All(radius));
}

Sprite Pill()
{
    // Larger than any pill, so that the border always shrinks to half the short side.
    return RoundedBox(160);
}

} // namespace quorvel::theme
