#pragma once

#include "engine/core/Math.h"
#include "utils/geometry/Vec3.h"

#include <string>
#include <string_view>

/// Angles are degrees, counter-clockwise from the positive x axis.
namespace quorvel::CustomUtils::Vector2Utils {

Vec2 ToVector2(float value);
Vec2 ToVector2(Vec3 v);
Vec2 ToVector2(float distance, float angle);

Vec2 NewX(Vec2 v, float x);
Vec2 NewY(Vec2 v, float y);
Vec2 AddX(Vec2 v, float x);
Vec2 AddY(Vec2 v, float y);
Vec2 Multiply(Vec2 v, float factor);

/// A quarter turn clockwise.
Vec2 RotateRight(Vec2 v);
Vec2 RotateLeft(Vec2 v);
Vec2 Rotate(Vec2 v, float angle);

/// Zero for a vector too short to have a direction.
Vec2 Normalize2(Vec2 v);
float Length(Vec2 v);
float DistanceTo(Vec2 v, Vec2 other);
/// Above -180 and up to 180; 0 for the zero vector.
float ToAngle(Vec2 v);
float ToQuaternionAsZAngle(Vec2 v);

/// "1.5,-2"
std::string ToCustomText(Vec2 v);
/// Also takes "1.5f, -2f". A bad text is logged and gives zero.
Vec2 FromCustomText(std::string_view customText);

} // namespace quorvel::CustomUtils::Vector2Utils
