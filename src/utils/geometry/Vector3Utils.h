/*
 * Declares operations on vectors that carry a depth, taking and returning them by value.
 */
#pragma once

#include "engine/core/Math.h"
#include "utils/geometry/Vec3.h"

/// Like Vector2Utils. Turns are about the z axis, and keep z.
namespace quorvel::CustomUtils::Vector3Utils {

Vec3 ToVector3(float value);
Vec3 ToVector3(Vec2 v, float z = 0);

Vec3 NewX(Vec3 v, float x);
Vec3 NewY(Vec3 v, float y);
Vec3 NewZ(Vec3 v, float z);
Vec3 NewXY(Vec3 v, float x, float y);
Vec3 AddX(Vec3 v, float x);
Vec3 AddY(Vec3 v, float y);
Vec3 Multiply(Vec3 v, float factor);

Vec3 RotateRight(Vec3 v);
Vec3 RotateLeft(Vec3 v);
Vec3 Rotate(Vec3 v, float angle);

// Divides by the full length, z included, and gives zero for a vector too short to have a
// direction.
Vec3 Normalize2(Vec3 v);
float Length(Vec3 v);
float DistanceTo(Vec3 v, Vec3 other);
// Ignores z, so a vector along the z axis gives 0.
float ToAngle(Vec3 v);
float ToQuaternionAsZAngle(Vec3 v);

} // namespace quorvel::CustomUtils::Vector3Utils
