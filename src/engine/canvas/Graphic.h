#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace quorvel {

class Painter;

/// Something drawn in its object's rectangle, on a canvas or in the world alike.
///
/// Its look is in plain fields: the engine finds what changed by comparing one frame's draw list with the last.
class Graphic : public Component {
public:
    /// Multiplies its colours.
    Color Tint;
    /// Its own place in the one drawing order. Unset, it takes its canvas's, or 0. Ties go by tree order.
    std::optional<int> SortingOrder;
    /// On a canvas, whether it takes the pointer from what lies under it, even when it is transparent.
    bool BlocksPointer = false;

    /// `rect` is the object's rectangle, in the local units that the painter takes.
    virtual void Draw(Painter& painter, Rect rect) const = 0;

    /// Whether it hides all that lies under its rectangle, when not faded.
    virtual bool IsOpaque() const { return false; }
};

/// A graphic as this frame shows it. Good until the scene next changes.
struct PlacedGraphic {
    Graphic* graphic;
    Affine toWorld;
    Rect rect;
    /// In the world; the camera's view when nothing clips it.
    Rect clip;
    /// Of the groups above it.
    float alpha;
    int order;
    /// It blocks the pointer, and its canvas and groups let it.
    bool hittable;
};

/// Refills `placed` with every active and enabled graphic, back to front. Drawing and hit-testing both go by it.
void PlaceGraphics(std::vector<PlacedGraphic>& placed);

} // namespace quorvel
