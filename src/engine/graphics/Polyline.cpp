#include "engine/graphics/Polyline.h"

#include "engine/graphics/Painter.h"

namespace quorvel {

void Polyline::Draw(Painter& painter, Rect) const
{
    painter.InWorld().DrawLine(Points, Width, Tint);
}

} // namespace quorvel
