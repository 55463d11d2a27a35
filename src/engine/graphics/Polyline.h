#pragma once

#include "engine/canvas/Graphic.h"

#include <vector>

namespace quorvel {

/// A line in the graphic's tint, with round joints and ends.
class Polyline : public Graphic {
public:
    /// In the world, wherever the object is; so is the width.
    std::vector<Vec2> Points;
    float Width = 0.3f;

    void Draw(Painter& painter, Rect rect) const override;
    std::optional<std::uint64_t> Look() const override;
};

} // namespace quorvel
