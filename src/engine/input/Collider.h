#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace quorvel {

/// Makes its object's rectangle, or the ellipse inside it, a touch area in the world.
class Collider : public Component {
public:
    enum class Shape { Box, Round };

    explicit Collider(int layer = 0, Shape shape = Shape::Box) : Layer(layer), Outline(shape) {}

    /// The enabled collider of that layer at a world point, the nearest if there are several. Canvases do not block it.
    static Ref<Collider> At(Vec2 point, int layer);

    /// The nearest collider of any layer that listens for a press at that point, and lies at `order` or above.
    static Ref<Collider> PressedAt(Vec2 point, int order);

    bool Contains(Vec2 point) const;

    int Layer;
    Shape Outline;

    /// The pointer went down on it, and hit no graphic whose drawing order is above SortingOrder.
    Event<> OnPressed;
    int SortingOrder = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace quorvel
