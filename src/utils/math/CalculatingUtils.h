#pragma once

#include "engine/core/Math.h"

namespace quorvel::CustomUtils::CalculatingUtils {

/// Where `t` lies between `ta` and `tb`, as a fraction.
float LerpT(float t, float ta, float tb);
float LerpTClamp(float t, float ta, float tb);
/// Maps `t` from the range of `ta` and `tb` onto that of `a` and `b`.
float SpecialLerp(float a, float b, float t, float ta, float tb);
float SpecialLerpClamp(float a, float b, float t, float ta, float tb);

/// The place of item `i` in a row. With `centerize` above 0, a row of that many items is centred on 0.
float TablePosition(int i, float distance, int centerize = 0);

// Halves round to the even neighbour.
int Rounddown(float number);
int Roundup(float number);
int Round(float number);
float Rounddown(float number, int digits);
float Roundup(float number, int digits);
float Round(float number, int digits);

/// The destination, moved by one turn if it lies more than half a turn from the start.
float DesAngle180(float startAngle, float desAngle);
/// The engine's rotation for a turn about the z axis, which in a flat world is the angle itself.
float ToQuaternion(float zAngle);

/// True with that chance, from 0 to 1.
bool Rate(float rate);
/// Anywhere in the circle's square, the corners included.
Vec2 RandomCircleArea(float radius);

} // namespace quorvel::CustomUtils::CalculatingUtils
