/*
 * Simulates particles and draws them. Play emits a burst and starts a steady stream; OnUpdate
 * moves, ages and removes the live particles, then adds the new ones that the rate calls for. Draw
 * only reads them. Stop ends the stream but lets live particles run out, while OnDisabled drops
 * them at once.
 */
#include "engine/graphics/Particles.h"

#include "engine/core/PerRun.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/graphics/Painter.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {
namespace {

RunValue<bool> isLeftOut;

float Pick(Spread spread)
{
    return EffectsRandom().Range(spread.min, spread.max);
}

} // namespace

// From here on Emit adds nothing, whichever object calls it; particles already live run their
// course.
void Particles::LeaveOutForRun()
{
    isLeftOut = true;
}

void Particles::Play()
{
    emitting = true;
    Emit(Options.burst);
}

void Particles::Stop()
{
    emitting = false;
}

void Particles::Draw(Painter& painter, Rect) const
{
    if (!Options.sprite)
        return;

    // Dividing by the width makes a particle's size its width: a 20 by 10 sprite at size 8 is
    // drawn 8 by 4.
    const Vec2 shape = Options.sprite.Size() / Options.sprite.Size().x;
    for (const Particle& particle : Live) {
        // A particle without a lifetime counts as finished, which avoids dividing by zero.
        const float progress = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
        const Vec2 size = shape * particle.size * Lerp(1.f, Options.endScale, progress);
        // Stays opaque for two thirds of the life, then fades evenly: at 0.9 the alpha is 0.3.
        const Color fade{.a = Clamp01((1 - progress) * 3)};
        const Vec2 across = Direction(particle.angle);
        painter.Transformed({across, {-across.y, across.x}, particle.position})
            .DrawSprite(Options.sprite, Rect::Around({}, size), particle.color * Tint * fade);
    }
}

std::optional<std::uint64_t> Particles::Look() const
{
    // Live particles change with the updates, so no lasting print could stand for them. With
    // nothing to draw the print is constant.
    if (!Live.empty() && Options.sprite)
        return std::nullopt;
    return LookPrint().Value;
}

void Particles::OnUpdate()
{
    const float delta = Time::Delta();
    // The exponential makes drag independent of the frame rate: two half steps keep the same share
    // of the speed as one whole step.
    const float speedKept = std::exp(-Options.drag * delta);
    for (Particle& particle : Live) {
        particle.velocity = particle.velocity * speedKept + Options.gravity * delta;
        particle.position += particle.velocity * delta;
        particle.angle += particle.spin * delta;
        particle.age += delta;
    }
    // Runs before new particles are added, so those are first drawn at age 0.
    std::erase_if(Live, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (emitting) {
        owed += Options.rate * delta;
        Emit(int(owed));
        // Carries the fraction over: a rate of 10 with a delta of 0.25 owes 2.5, emits 2 and keeps
        // 0.5, so the next update emits 3.
        owed -= std::floor(owed);
    }
}

void Particles::OnDisabled()
{
    Live.clear();
}

void Particles::Emit(int count)
{
    if (isLeftOut)
        return;
    const auto& colors = Options.colors;
    for (int emitted = 0; emitted < count; ++emitted) {
        Particle& particle = Live.emplace_back();
        particle.position = Object().LocalRect().At({Pick({0, 1}), Pick({0, 1})});
        particle.velocity = Direction(Pick(Options.direction));
        particle.velocity = particle.velocity * Pick(Options.speed);
        particle.color = colors.empty() ? Color{} : colors[EffectsRandom().Range(0, int(colors.size()))];
        particle.size = Pick(Options.size);
        particle.spin = Pick(Options.spin);
        // Particles that do not spin stay upright; the others start at a random angle.
        particle.angle = particle.spin == 0 ? 0 : Pick({0, 360});
        particle.lifetime = Pick(Options.lifetime);
    }
}

} // namespace quorvel
