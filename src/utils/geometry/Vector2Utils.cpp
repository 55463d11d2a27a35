/*
 * Builds, edits and turns flat vectors by value, and writes them to text and reads them back.
 * Turning combines the unit vector of an angle with the quarter turn in RotateLeft. FromCustomText
 * reads what ToCustomText writes.
 */
#include "utils/geometry/Vector2Utils.h"

#include "utils/logging/LogUtils.h"
#include "utils/math/CalculatingUtils.h"
#include "utils/text/StringUtils.h"

namespace quorvel::CustomUtils::Vector2Utils {

Vec2 ToVector2(float value)
{
    return {value, value};
}

Vec2 ToVector2(Vec3 v)
{
    return {v.x, v.y};
}

Vec2 ToVector2(float distance, float angle)
{
    return Direction(angle) * distance;
}

Vec2 NewX(Vec2 v, float x)
{
    return {x, v.y};
}

Vec2 NewY(Vec2 v, float y)
{
    return {v.x, y};
}

Vec2 AddX(Vec2 v, float x)
{
    return {v.x + x, v.y};
}

Vec2 AddY(Vec2 v, float y)
{
    return {v.x, v.y + y};
}

Vec2 Multiply(Vec2 v, float factor)
{
    return v * factor;
}

Vec2 RotateRight(Vec2 v)
{
    return {v.y, -v.x};
}

Vec2 RotateLeft(Vec2 v)
{
    return {-v.y, v.x};
}

Vec2 Rotate(Vec2 v, float angle)
{
    const Vec2 turn = Direction(angle);
    // The vector and its left quarter turn serve as axes, weighted by cosine and sine: (1, 0)
    // turned by 90 gives (1, 0) * 0 + (0, 1) * 1 = (0, 1).
    return v * turn.x + RotateLeft(v) * turn.y;
}

Vec2 Normalize2(Vec2 v)
{
    return v.Length() > ShortestDirection ? v / v.Length() : Vec2{};
}

float Length(Vec2 v)
{
    return v.Length();
}

float DistanceTo(Vec2 v, Vec2 other)
{
    return Distance(v, other);
}

float ToAngle(Vec2 v)
{
    // Measuring with |y| gives 0 to 180, and the sign is put back below. This way (-1, -0.0) gives
    // 180, not -180.
    const float size = v.Length() < 1e-15f ? 0 : std::atan2(std::abs(v.y), v.x) / RadiansPerDegree;
    return v.y < 0 ? -size : size;
}

float ToQuaternionAsZAngle(Vec2 v)
{
    return CalculatingUtils::ToQuaternion(ToAngle(v));
}

std::string ToCustomText(Vec2 v)
{
    return StringUtils::FloatToString(v.x) + "," + StringUtils::FloatToString(v.y);
}

Vec2 FromCustomText(std::string_view customText)
{
    using namespace StringUtils;
    // An empty text gives zero without a warning.
    if (customText.empty())
        return {};
    const auto pieces = Split(RemoveSpaces(RemoveText(customText, "f", true)), ",");
    // Pieces after the second are ignored.
    if (Vec2 v; pieces.size() >= 2 && TryParseFloat(pieces[0], v.x) && TryParseFloat(pieces[1], v.y))
        return v;
    Log::Warning("Vector2Utils.FromCustomText failed: " + LogUtils::LogKey(customText));
    return {};
}

} // namespace quorvel::CustomUtils::Vector2Utils
