/*
 * Turns the results of layout and the object's own scale and rotation into places in its parent
 * and in the world. World values are worked out on request by climbing the parents. An object with
 * a Scaler ignores what its parents say: it takes its place from the camera's view, with a uniform
 * scale and no rotation.
 */
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Layout.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {

Vec2 SceneObject::LocalPosition() const
{
    return LaidOut().origin + anchoredPosition;
}

SceneObject& SceneObject::SetLocalPosition(Vec2 position)
{
    // With a layout origin of 30, a local position of 50 is stored as an anchored position of 20.
    return SetAnchoredPosition(position - LaidOut().origin);
}

Vec2 SceneObject::Position() const
{
    return LocalToWorld().origin;
}

SceneObject& SceneObject::SetPosition(Vec2 position)
{
    return SetLocalPosition(parent ? parent->LocalToWorld().Inverse().Apply(position) : position);
}

Vec2 SceneObject::LocalScale() const
{
    return roles.Scaler ? Vec2{1, 1} * roles.Scaler->WorldUnitsPerCanvasUnit() : scale;
}

SceneObject& SceneObject::SetLocalScale(Vec2 newScale)
{
    if (std::exchange(scale, newScale) != newScale)
        NoteMoved();
    return *this;
}

Vec2 SceneObject::WorldScale() const
{
    return parent && !roles.Scaler ? parent->WorldScale() * scale : LocalScale();
}

float SceneObject::LocalRotation() const
{
    return rotation;
}

SceneObject& SceneObject::SetLocalRotation(float degrees)
{
    if (std::exchange(rotation, degrees) != degrees)
        NoteMoved();
    return *this;
}

float SceneObject::WorldRotation() const
{
    if (roles.Scaler)
        return 0;
    return parent ? parent->WorldRotation() + rotation : rotation;
}

Affine SceneObject::LocalToWorld() const
{
    return LocalToWorld(parent ? parent->LocalToWorld() : Affine{});
}

Affine SceneObject::LocalToWorld(const Affine& parentToWorld) const
{
    if (roles.Scaler) {
        const float unit = roles.Scaler->WorldUnitsPerCanvasUnit();
        return {{unit, 0}, {0, unit}, Camera::View().At(pivot)};
    }
    // The y axis is this one turned a quarter counter-clockwise, so {1, 0} goes with {0, 1}.
    const Vec2 right = rotation == 0 ? Vec2{1, 0} : Direction(rotation);
    return parentToWorld * Affine{right * scale.x, Vec2{-right.y, right.x} * scale.y, LocalPosition()};
}

} // namespace quorvel
