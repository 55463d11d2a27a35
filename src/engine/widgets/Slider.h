#pragma once

#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"

namespace quorvel {

/// A value from 0 to 1 across its object's width, which the pointer sets while it is interactable.
class Slider : public Component, public PressHandler, public DragHandler {
public:
    Event<float> OnValueChanged;
    bool Interactable = true;

    float Value() const;
    /// Clamped.
    void SetValue(float value);

    void OnPointerDown(Vec2 point) override;
    bool WantsDrag(Vec2 direction) const override;
    void OnDrag(Vec2 point, Vec2 delta) override;

private:
    void Follow(Vec2 point);

    float current = 0;
};

} // namespace quorvel
