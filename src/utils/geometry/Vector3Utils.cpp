/*
 * Carries the flat vector operations over to vectors with a depth. Turns and angles drop z, call
 * Vector2Utils and, where the result is a vector, put z back. Length, DistanceTo and Normalize2
 * count z as well.
 */
#include "utils/geometry/Vector3Utils.h"

#include "utils/geometry/Vector2Utils.h"

namespace quorvel::CustomUtils::Vector3Utils {

Vec3 ToVector3(float value)
{
    return {value, value, value};
}

Vec3 ToVector3(Vec2 v, float z)
{
    return {v.x, v.y, z};
}

Vec3 NewX(Vec3 v, float x)
{
    return {x, v.y, v.z};
}

Vec3 NewY(Vec3 v, float y)
{
    return {v.x, y, v.z};
}

Vec3 NewZ(Vec3 v, float z)
{
    return {v.x, v.y, z};
}

Vec3 NewXY(Vec3 v, float x, float y)
{
    return {x, y, v.z};
}

Vec3 AddX(Vec3 v, float x)
{
    return NewX(v, v.x + x);
}

Vec3 AddY(Vec3 v, float y)
{
    return NewY(v, v.y + y);
}

Vec3 Multiply(Vec3 v, float factor)
{
    return {v.x * factor, v.y * factor, v.z * factor};
}

Vec3 RotateRight(Vec3 v)
{
    // Only x and y turn: (1, 2, 5) becomes (2, -1, 5).
    return ToVector3(Vector2Utils::RotateRight(Vector2Utils::ToVector2(v)), v.z);
}

Vec3 RotateLeft(Vec3 v)
{
    return ToVector3(Vector2Utils::RotateLeft(Vector2Utils::ToVector2(v)), v.z);
}

Vec3 Rotate(Vec3 v, float angle)
{
    return ToVector3(Vector2Utils::Rotate(Vector2Utils::ToVector2(v), angle), v.z);
}

Vec3 Normalize2(Vec3 v)
{
    const float length = Length(v);
    // The length check also keeps a zero vector from being divided by zero. All three parts count:
    // (0, 3, 4) has length 5 and gives (0, 0.6, 0.8).
    return length > ShortestDirection ? Vec3{v.x / length, v.y / length, v.z / length} : Vec3{};
}

float Length(Vec3 v)
{
    // std::hypot avoids the overflow that squaring large parts by hand could cause.
    return std::hypot(v.x, v.y, v.z);
}

float DistanceTo(Vec3 v, Vec3 other)
{
    return Length({other.x - v.x, other.y - v.y, other.z - v.z});
}

float ToAngle(Vec3 v)
{
    return Vector2Utils::ToAngle(Vector2Utils::ToVector2(v));
}

float ToQuaternionAsZAngle(Vec3 v)
{
    return Vector2Utils::ToQuaternionAsZAngle(Vector2Utils::ToVector2(v));
}

} // namespace quorvel::CustomUtils::Vector3Utils
