/*
 * Edits a particle system in two places: the colours of its live particles and the options it
 * holds. The option setters return the same system, so calls can be chained.
 */
#include "utils/graphics/GraphicUtils.h"

namespace quorvel::CustomUtils::ParticleUtils {

Color NewAlpha(Color color, float alpha)
{
    // Truncates rather than rounds: 0.5 * 255 is 127.5, which becomes 127 / 255. Clamping first
    // keeps the result within 0 to 1.
    return color.WithAlpha(std::trunc(Clamp01(alpha) * 255) / 255);
}

void SetAlpha(Particles& system, float alpha)
{
    for (Particles::Particle& particle : system.Live)
        particle.color = NewAlpha(particle.color, alpha);
}

Particles& SetStartColor(Particles& system, Color color)
{
    if (system.Options.colors.size() == 1)
        system.Options.colors.front() = color;
    return system;
}

Particles& SetStartLifeTime(Particles& system, float constant)
{
    system.Options.lifetime = {constant};
    return system;
}

Particles& SetStartSpeed(Particles& system, float constant)
{
    system.Options.speed = {constant};
    return system;
}

Particles& SetRateOverTime(Particles& system, float constant)
{
    system.Options.rate = constant;
    return system;
}

} // namespace quorvel::CustomUtils::ParticleUtils
