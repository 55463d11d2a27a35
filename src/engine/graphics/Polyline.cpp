/*
 * Draws a chain of world points as one line, and condenses everything that the drawing depends on
 * into one value.
 */
#include "engine/graphics/Polyline.h"

#include "engine/graphics/Painter.h"

namespace quorvel {

void Polyline::Draw(Painter& painter, Rect) const
{
    painter.InWorld().DrawLine(Points, Width, Tint);
}

std::optional<std::uint64_t> Polyline::Look() const
{
    LookPrint look;
    look.Add(Tint, Width, Points.size());
    for (const Vec2 point : Points)
        look.Add(point);
    return look.Value;
}

} // namespace quorvel
