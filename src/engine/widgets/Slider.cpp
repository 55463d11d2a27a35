/*
 * Sets a value from the pointer's horizontal place on the object. A press and the drag after it
 * both go through Follow, which leaves clamping to SetValue.
 */
#include "engine/widgets/Slider.h"

#include "engine/scene/SceneObject.h"

namespace quorvel {

float Slider::Value() const
{
    return current;
}

void Slider::SetValue(float value)
{
    // A share of nothing, 0 / 0, is an empty bar.
    const float clamped = std::isnan(value) ? 0 : Clamp01(value);
    if (std::exchange(current, clamped) != clamped)
        OnValueChanged(clamped);
}

void Slider::OnPointerDown(Vec2 point)
{
    Follow(point);
}

bool Slider::WantsDrag(Vec2 direction) const
{
    return Interactable && std::abs(direction.x) >= std::abs(direction.y);
}

void Slider::OnDrag(Vec2 point, Vec2 /*delta*/)
{
    Follow(point);
}

void Slider::Follow(Vec2 point)
{
    if (!Interactable)
        return;
    const Rect rect = Object().LocalRect();
    // A point 30 units into a width of 120 gives 0.25. Points beyond the edges, and the infinity
    // or NaN from a width of 0, are left to SetValue.
    SetValue((Object().LocalToWorld().Inverse().Apply(point).x - rect.min.x) / rect.Width());
}

} // namespace quorvel
