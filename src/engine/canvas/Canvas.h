#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <optional>

namespace quorvel {

/// Gives the graphics below it their drawing order, and lets them take the pointer. Disabling it hides them without
/// deactivating anything.
class Canvas : public Component {
public:
    explicit Canvas(std::optional<int> order = {}) : SortingOrder(order) {}

    /// With an order of its own the canvas also escapes its parents' clipping; without, it follows the canvas above.
    std::optional<int> SortingOrder;
    /// Whether the graphics down to the next canvas can be hit.
    bool HitTest = true;
};

/// Makes its object a root canvas: scaled and sized to cover exactly what the camera sees, in canvas units.
class CanvasScaler : public Component {
public:
    enum class Match {
        /// Whichever side shows all of the reference size.
        Fit,
        Width,
        Height,
    };

    static constexpr Vec2 DesignSize{1242, 2208};

    Vec2 ReferenceSize() const;
    void SetReferenceSize(Vec2 size);
    void SetMatching(Match match);

    /// The camera's view, in canvas units.
    Vec2 CanvasSize() const;
    float WorldUnitsPerCanvasUnit() const;

private:
    Vec2 referenceSize = DesignSize;
    Match matching = Match::Fit;
};

/// Fades everything below it as one, or lets the pointer through it.
class CanvasGroup : public Component {
public:
    float Alpha = 1;
    bool BlocksPointer = true;
};

/// Clips drawing and hit-testing below it to its object's rectangle.
class Clip : public Component {};

} // namespace quorvel
