#pragma once

#include "engine/core/Math.h"

namespace quorvel {
class SceneObject;
}

/// Points between the screen's pixels, the world and an object's own space.
namespace quorvel::CustomUtils::ConvertPositionUtils {

Vec2 ScreenToWorld(Vec2 screenPosition);
Vec2 ScreenToLocal(Vec2 screenPosition, const SceneObject& localSpace);
/// Where the pointer is.
Vec2 InputToLocal(const SceneObject& localSpace);
Vec2 WorldToLocal(Vec2 worldPosition, const SceneObject& localSpace);
Vec2 LocalToWorld(Vec2 localPosition, const SceneObject& localSpace);
Vec2 LocalToLocal(Vec2 localPosition, const SceneObject& from, const SceneObject& to);

} // namespace quorvel::CustomUtils::ConvertPositionUtils
