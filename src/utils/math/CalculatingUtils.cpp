/*
 * Maps, rounds, places and rolls plain numbers, with no state of its own. The mapping functions
 * all rest on LerpT; the clamped ones limit its fraction before Lerp uses it. Rate and
 * RandomCircleArea draw from Random(), so a call to them can change what later draws give.
 */
#include "utils/math/CalculatingUtils.h"

#include "engine/core/Random.h"
#include "utils/values/OtherUtils.h"

namespace quorvel::CustomUtils::CalculatingUtils {
namespace {

float PowerOfTen(int digits)
{
    return static_cast<float>(std::pow(10, digits));
}

} // namespace

float LerpT(float t, float ta, float tb)
{
    // The bounds must differ, as their difference is the divisor.
    return (t - ta) / (tb - ta);
}

float LerpTClamp(float t, float ta, float tb)
{
    return Clamp01(LerpT(t, ta, tb));
}

float SpecialLerp(float a, float b, float t, float ta, float tb)
{
    return Lerp(a, b, LerpT(t, ta, tb));
}

float SpecialLerpClamp(float a, float b, float t, float ta, float tb)
{
    return Lerp(a, b, LerpTClamp(t, ta, tb));
}

float TablePosition(int i, float distance, int centerize)
{
    // Five items give a middle of 2, so at distance 10 they lie from -20 to 20. A `centerize` of 0
    // counts as 1 and puts item 0 at 0.
    const float middle = static_cast<float>(std::max(centerize, 1) - 1) / 2;
    return (static_cast<float>(i) - middle) * distance;
}

int Rounddown(float number)
{
    return OtherUtils::ToInt(std::floor(number));
}

int Roundup(float number)
{
    return OtherUtils::ToInt(std::ceil(number));
}

int Round(float number)
{
    return OtherUtils::ToInt(std::rint(number));
}

float Rounddown(float number, int digits)
{
    // With 2 digits, 1.239 becomes 123.9, then 123, then 1.23.
    return std::floor(number * PowerOfTen(digits)) / PowerOfTen(digits);
}

float Roundup(float number, int digits)
{
    return std::ceil(number * PowerOfTen(digits)) / PowerOfTen(digits);
}

float Round(float number, int digits)
{
    return std::rint(number * PowerOfTen(digits)) / PowerOfTen(digits);
}

float DesAngle180(float startAngle, float desAngle)
{
    // From 10 to 350 gives -10, the short way round. One turn at most is added or taken.
    if (desAngle > startAngle + 180)
        return desAngle - 360;
    return desAngle < startAngle - 180 ? desAngle + 360 : desAngle;
}

float ToQuaternion(float zAngle)
{
    return zAngle;
}

bool Rate(float rate)
{
    // The ends are settled without a draw; otherwise a roll of exactly 0 would let a rate of 0
    // succeed.
    return rate == 1 || (rate != 0 && Random().Range(0.f, 1.f) <= rate);
}

Vec2 RandomCircleArea(float radius)
{
    return {Random().Range(-radius, radius), Random().Range(-radius, radius)};
}

} // namespace quorvel::CustomUtils::CalculatingUtils
