#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"

#include <span>

namespace quorvel {

/// What a graphic draws with, in its object's local units. The graphic's clip and its groups' alpha are applied here;
/// its tint is for the graphic to pass.
class Painter {
public:
    void DrawSprite(const Sprite& sprite, Rect rect, Color tint);

    /// With round joints and ends, and smooth edges.
    void DrawLine(std::span<const Vec2> points, float width, Color color);
};

} // namespace quorvel
