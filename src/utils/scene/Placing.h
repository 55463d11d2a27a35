/*
 * Moves, scales and turns the object behind a target, then hands the target back so that calls
 * chain. Each setter wraps its argument in a Target, lets Require reject a dead one, and writes to
 * the object it gets. Setters for a single axis read the other axis through the getters and write
 * both.
 */
#pragma once

#include "utils/scene/Target.h"

namespace quorvel::CustomUtils::QuickSceneObjectUtils {

Vec2 GetPosition(Target target);
Vec2 GetLocalPosition(Target target);
float GetLocalX(Target target);
float GetLocalY(Target target);
float GetLocalScaleX(Target target);
float GetLocalScaleY(Target target);
/// In the world, from 0 up to 360.
float GetRotation(Target target);
/// In the world, above -180 and up to 180.
float GetRotation180(Target target);

// For an lvalue T is deduced as a reference, so a chain goes on with the caller's own variable; a
// temporary is returned by value.
template <AnyTarget T>
T SetLocalScale(T&& target, float scale)
{
    Target(target).Require("SetLocalScale", scale).SetLocalScale(scale);
    return target;
}

template <AnyTarget T>
T SetLocalScale(T&& target, Vec2 scale)
{
    Target(target).Require("SetLocalScale", scale).SetLocalScale(scale);
    return target;
}

template <AnyTarget T>
T SetLocalScale(T&& target, float scaleX, float scaleY)
{
    Target(target).Require("SetLocalScale", scaleX, scaleY).SetLocalScale({scaleX, scaleY});
    return target;
}

template <AnyTarget T>
T SetLocalScaleX(T&& target, float scale)
{
    // Require is evaluated before the argument, so a null target is reported as SetLocalScaleX and
    // not as the inner GetLocalScaleY. A scale of 2 on (1, 3) writes (2, 3).
    Target(target).Require("SetLocalScaleX", scale).SetLocalScale({scale, GetLocalScaleY(target)});
    return target;
}

template <AnyTarget T>
T SetLocalScaleY(T&& target, float scale)
{
    Target(target).Require("SetLocalScaleY", scale).SetLocalScale({GetLocalScaleX(target), scale});
    return target;
}

template <AnyTarget T>
T SetPosition(T&& target, Vec2 position)
{
    Target(target).Require("SetPosition", position).SetPosition(position);
    return target;
}

template <AnyTarget T>
T SetPosition(T&& target, Target other)
{
    // The target is checked before `other`, whose own check happens inside GetPosition and is
    // reported under that name.
    Target(target).Require("SetPosition", other).SetPosition(GetPosition(other));
    return target;
}

template <AnyTarget T>
T SetLocalPosition(T&& target, Vec2 position)
{
    Target(target).Require("SetLocalPosition", position).SetLocalPosition(position);
    return target;
}

template <AnyTarget T>
T SetLocalPosition(T&& target, float x, float y)
{
    Target(target).Require("SetLocalPosition", x, y).SetLocalPosition({x, y});
    return target;
}

template <AnyTarget T>
T SetLocalX(T&& target, float x)
{
    // The axis that is kept must be read in local space too, since the pair is written as a local
    // position: x = 5 on (1, 2) writes (5, 2).
    Target(target).Require("SetLocalX", x).SetLocalPosition({x, GetLocalY(target)});
    return target;
}

template <AnyTarget T>
T SetLocalY(T&& target, float y)
{
    Target(target).Require("SetLocalY", y).SetLocalPosition({GetLocalX(target), y});
    return target;
}

template <AnyTarget T>
T SetRotation(T&& target, float zAngle)
{
    // The angle is relative to the parent; SetWorldRotation takes one in the world.
    Target(target).Require("SetRotation", zAngle).SetLocalRotation(zAngle);
    return target;
}

/// One step toward `finalAngle`. It never crosses 180 degrees, even where that way is shorter.
template <AnyTarget T>
T SetRotationWithMaxDegree(T&& target, float finalAngle, float maxDeltaAngle)
{
    SceneObject& object = Target(target).Require("SetRotationWithMaxDegree", finalAngle, maxDeltaAngle);
    const float current = GetRotation180(object);
    const float delta = finalAngle - current;
    // The step keeps the sign of the difference but not its size: from 170 toward -170 with a
    // limit of 10, delta is -340, the step is -10 and 160 is written. A difference within the
    // limit is applied whole, so the goal is met without overshooting.
    object.SetLocalRotation(current + (std::abs(delta) > maxDeltaAngle ? std::copysign(maxDeltaAngle, delta) : delta));
    return target;
}

template <AnyTarget T>
T SetWorldRotation(T&& target, float zAngle)
{
    SceneObject& object = Target(target).Require("SetWorldRotation", zAngle);
    // World minus local rotation is what the parents contribute. With 50 in the world and 20
    // locally that is 30, so a wanted 90 is written as 60.
    object.SetLocalRotation(zAngle - (object.WorldRotation() - object.LocalRotation()));
    return target;
}

} // namespace quorvel::CustomUtils::QuickSceneObjectUtils
