/*
 * Closed formulas for a fling slowed by friction, a critically damped spring and the resistance
 * past an end. Nothing is stored here; the caller keeps position and velocity from step to step.
 */
#include "engine/widgets/ScrollPhysics.h"

#include "engine/core/Math.h"

namespace quorvel::ScrollPhysics {
namespace {

// These three are rates of decay, in 1 / s.
constexpr float Friction = 2.6f;
constexpr float Stiffness = 18;
constexpr float Forgetting = 30;

/// The share of the finger's movement that content follows just past its end.
constexpr float Give = 0.55f;
constexpr float TopSpeed = 12'000;

} // namespace

Motion Coast(Motion motion, float seconds)
{
    const float velocity = motion.velocity * std::exp(-Friction * seconds);
    // The distance is the integral of the decaying speed, so a fling at 2600 goes at most 2600 /
    // 2.6 = 1000 units.
    return {motion.position + (motion.velocity - velocity) / Friction, velocity};
}

Motion Spring(Motion motion, float seconds)
{
    const float decay = std::exp(-Stiffness * seconds);
    const float drift = (motion.velocity + Stiffness * motion.position) * seconds;
    return {(motion.position + drift) * decay, (motion.velocity - Stiffness * drift) * decay};
}

float Stretch(float pull, float limit)
{
    // With a limit of 550, a pull of 1000 gives 550 * 550 / 1100 = 275.
    return limit > 0 ? pull * Give * limit / (std::abs(pull) * Give + limit) : 0;
}

float PullFor(float stretch, float limit)
{
    // The floor of 1 keeps the divisor positive when the stretch reaches the limit, as after the
    // viewport shrinks.
    return stretch * limit / (Give * std::max(limit - std::abs(stretch), 1.f));
}

float TrackVelocity(float velocity, float moved, float seconds)
{
    if (seconds <= 0)
        return velocity;
    // The old velocity's weight falls with time: about 0.61 after 1/60 s.
    return std::clamp(Lerp(moved / seconds, velocity, std::exp(-Forgetting * seconds)), -TopSpeed, TopSpeed);
}

} // namespace quorvel::ScrollPhysics
