#pragma once

#include "engine/canvas/Layout.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"

namespace quorvel {

/// Moves its content along one axis by drag, inertia and mouse wheel, and springs back from past the ends. Its
/// object is the viewport: it clips, and takes the pointer.
class ScrollView : public Component, public DragHandler {
public:
    explicit ScrollView(Axis axis = Axis::Vertical);

    Axis ScrollAxis() const;

    /// The child that moves, made on first use. It hangs from the top (or left) edge and is stretched across; its
    /// length is its size delta, or its LinearLayout's.
    SceneObject& Content();

    /// How far the start of the content lies before the viewport, in local units: from 0 to MaxOffset at rest.
    float Offset() const;
    void SetOffset(float offset);
    float MaxOffset() const;

    /// From 0 to 1: vertically 1 is the top, horizontally 0 is the left.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);

    /// Of the offset, in local units a second.
    float Velocity() const;
    void StopMovement();
    bool IsDragging() const;

    bool Inertia = true;

    Event<> OnScrolled;
    Event<> OnDragBegan;
    Event<> OnDragEnded;
};

} // namespace quorvel
