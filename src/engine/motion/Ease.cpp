#include "engine/motion/Ease.h"

#include <cmath>
#include <numbers>

namespace quorvel {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

/// Overshoots by a tenth.
constexpr float BackTension = 1.70158f;

// Each family is written as its "in" curve; Out and InOut mirror it.
using Curve = float (*)(float);

float Sine(float t)
{
    return 1 - std::cos(t * Pi / 2);
}

float Quad(float t)
{
    return t * t;
}

float Cubic(float t)
{
    return t * t * t;
}

float Quint(float t)
{
    return Cubic(t) * Quad(t);
}

float Back(float t)
{
    return t * t * (t + BackTension * (t - 1));
}

float Elastic(float t)
{
    constexpr float period = 0.3f;
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / period);
}

/// Parabolas of one steepness, each half as wide as the next, of which the last is cut at its top.
float Bounce(float t)
{
    float time = (1 - t) * 2.75f;
    float radius = 1;
    while (time > radius) {
        time -= radius * 1.5f;
        radius /= 2;
    }
    return radius * radius - time * time;
}

float Out(Curve in, float t)
{
    return 1 - in(1 - t);
}

float InOut(Curve in, float t)
{
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

} // namespace

float Evaluate(Ease ease, float t)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;

    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return Sine(t);
    case Ease::OutSine: return Out(Sine, t);
    case Ease::InOutSine: return InOut(Sine, t);
    case Ease::InQuad: return Quad(t);
    case Ease::OutQuad: return Out(Quad, t);
    case Ease::InOutQuad: return InOut(Quad, t);
    case Ease::InCubic: return Cubic(t);
    case Ease::OutCubic: return Out(Cubic, t);
    case Ease::InOutCubic: return InOut(Cubic, t);
    case Ease::OutQuint: return Out(Quint, t);
    case Ease::InBack: return Back(t);
    case Ease::OutBack: return Out(Back, t);
    case Ease::InOutBack: return InOut(Back, t);
    case Ease::OutElastic: return Out(Elastic, t);
    case Ease::OutBounce: return Out(Bounce, t);
    }
    return t;
}

} // namespace quorvel
