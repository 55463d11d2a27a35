/*
 * Converts points by chaining small steps through world space. Screen points go through the
 * camera, and world points reach an object's space through the inverse of its matrix, so a change
 * to one step carries into the conversions built on it.
 */
#include "utils/geometry/ConvertPositionUtils.h"

#include "engine/canvas/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace quorvel::CustomUtils::ConvertPositionUtils {

Vec2 ScreenToWorld(Vec2 screenPosition)
{
    return Camera::ScreenToWorld(screenPosition);
}

Vec2 ScreenToLocal(Vec2 screenPosition, const SceneObject& localSpace)
{
    return WorldToLocal(ScreenToWorld(screenPosition), localSpace);
}

Vec2 InputToLocal(const SceneObject& localSpace)
{
    return ScreenToLocal(Pointer::ScreenPosition(), localSpace);
}

Vec2 WorldToLocal(Vec2 worldPosition, const SceneObject& localSpace)
{
    // A matrix with a zero scale on an axis has no inverse, so the object needs a nonzero scale.
    return localSpace.LocalToWorld().Inverse().Apply(worldPosition);
}

Vec2 LocalToWorld(Vec2 localPosition, const SceneObject& localSpace)
{
    return localSpace.LocalToWorld().Apply(localPosition);
}

Vec2 LocalToLocal(Vec2 localPosition, const SceneObject& from, const SceneObject& to)
{
    return WorldToLocal(LocalToWorld(localPosition, from), to);
}

} // namespace quorvel::CustomUtils::ConvertPositionUtils
