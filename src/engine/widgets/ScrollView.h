#pragma once

#include "engine/canvas/Layout.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"

#include <optional>

namespace quorvel {

/// Moves its content along one axis by drag, inertia and mouse wheel, and springs back from past the ends. Its
/// object is the viewport: it clips, and takes the pointer.
class ScrollView : public Component, public DragHandler {
public:
    explicit ScrollView(Axis axis = Axis::Vertical);

    Axis ScrollAxis() const;
    /// A change of axis empties the content's length and goes back to the start.
    void SetScrollAxis(Axis value);

    /// The child that moves, made on first use. It hangs from the top (or left) edge and is stretched across; its
    /// length is its size delta, or its LinearLayout's.
    SceneObject& Content();

    /// How far the start of the content lies before the viewport, in local units: from 0 to MaxOffset at rest.
    float Offset() const;
    /// Clamped; it stops any movement.
    void SetOffset(float offset);
    /// Goes there smoothly, unless the player takes over.
    void GlideTo(float offset);
    float MaxOffset() const;
    float ViewportLength() const;

    /// From 0 to 1: vertically 1 is the top, horizontally 0 is the left.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);

    /// Of the offset, in local units a second.
    float Velocity() const;
    void StopMovement();
    bool IsDragging() const;

    bool Inertia = true;
    /// Local units for each notch of the mouse wheel.
    float WheelStep = 180;

    Event<> OnScrolled;
    Event<> OnDragBegan;
    Event<> OnDragEnded;
    /// A fling, a glide or a spring back has run its course.
    Event<> OnRested;

    bool WantsDrag(Vec2 direction) const override;
    bool CatchesPress() const override;
    void OnBeginDrag(Vec2 point) override;
    void OnDrag(Vec2 point, Vec2 delta) override;
    void OnEndDrag() override;
    bool OnWheel(float notches) override;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDisabled() override;

private:
    /// The gap is kept apart from the offset, which far down a long list is too coarse to close it.
    struct Glide {
        float target;
        float gap;
    };

    void PinContent();
    float Clamped(float offset) const;
    void MoveTo(float offset);
    void Coast(float seconds);
    void Spring(Glide current, float seconds);
    void RestAt(float offset);

    Axis axis;
    Ref<SceneObject> content;
    float velocity = 0;
    std::optional<Glide> glide;
    bool isDragging = false;
};

} // namespace quorvel
