/*
 * Reads the position, scale and rotation of a target's object. Each getter passes its own name to
 * Target::Require, so the error for a null target tells which call failed. The rotation getters
 * also bring the angle into a fixed range.
 */
#include "utils/scene/Placing.h"

namespace quorvel::CustomUtils::QuickSceneObjectUtils {
namespace {

// For -450 the first fmod gives -90, the addition 270, and the second fmod leaves 270.
float Wrapped(float degrees)
{
    // Twice, since a tiny negative angle plus a full turn rounds to 360.
    return std::fmod(std::fmod(degrees, 360.f) + 360, 360.f);
}

} // namespace

Vec2 GetPosition(Target target)
{
    return target.Require("GetPosition").Position();
}

Vec2 GetLocalPosition(Target target)
{
    return target.Require("GetLocalPosition").LocalPosition();
}

float GetLocalX(Target target)
{
    return target.Require("GetLocalX").LocalPosition().x;
}

float GetLocalY(Target target)
{
    return target.Require("GetLocalY").LocalPosition().y;
}

float GetLocalScaleX(Target target)
{
    return target.Require("GetLocalScaleX").LocalScale().x;
}

float GetLocalScaleY(Target target)
{
    return target.Require("GetLocalScaleY").LocalScale().y;
}

float GetRotation(Target target)
{
    return Wrapped(target.Require("GetRotation").WorldRotation());
}

float GetRotation180(Target target)
{
    const float degrees = Wrapped(target.Require("GetRotation180").WorldRotation());
    // 270 becomes -90, while exactly 180 stays as it is.
    return degrees > 180 ? degrees - 360 : degrees;
}

} // namespace quorvel::CustomUtils::QuickSceneObjectUtils
