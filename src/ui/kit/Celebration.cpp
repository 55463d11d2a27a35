/*
 * Builds the rays and particle bursts that celebrate a prize, each with a small component that
 * starts its motion. Showing the object is the trigger: OnEnabled turns the rays again from their
 * starting angle or plays the burst once more. A view therefore replays an effect by hiding and
 * showing it.
 */
#include "ui/kit/Celebration.h"

#include "engine/motion/Tween.h"
#include "theme/Sprites.h"
#include "ui/kit/Surfaces.h"

namespace quorvel::kit {

namespace {

class TurnWhenShown : public Component {
    void OnEnabled() override
    {
        // Shown again before the turn is over, the old tween would pull at the same rotation as
        // the new one.
        Tweens::Kill(*this);
        Tweens::Rotate(Object().SetLocalRotation(60), 0, 3).SetEase(Ease::OutCubic).SetId(*this);
    }
};

class PlayWhenShown : public Component {
    void OnEnabled() override { Object().Get<Particles>()->Play(); }
};

Particles& AddBurst(SceneObject& parent, std::string name, Vec2 size, ParticleOptions options)
{
    auto& particles = parent.AddChild<Particles>(std::move(name), std::move(options));
    // PlayWhenShown looks for the Particles on its own object, so it belongs here and not on a
    // parent.
    particles.Object().SetSizeDelta(size).Add<PlayWhenShown>();
    return particles;
}

} // namespace

SceneObject& Rays::Build(SceneObject& parent) const
{
    constexpr int Count = 12;
    SceneObject& rays = parent.AddChild("Rays");
    Picture{.sprite = theme::Art::Glow(), .size = {radius, radius}, .tint = color.WithAlpha(color.a / 2)}.Build(rays);
    // The pivot at the foot makes the rays fan out from the centre, 360 / 12 = 30 degrees apart;
    // the fourth, i = 3, stands at 90.
    for (int i = 0; i < Count; ++i) {
        Picture{.sprite = theme::Art::Ray(), .size = {radius / 4, radius}, .tint = color}
            .Build(rays)
            .SetPivot(Anchor::Bottom)
            .SetLocalRotation(360.f * static_cast<float>(i) / Count);
    }
    // The component sits on the common parent, so glow and rays turn as one.
    return into(rays.Add<TurnWhenShown>());
}

SceneObject& Confetti::Build(SceneObject& parent) const
{
    return into(AddBurst(parent, "Confetti", {360, 120},
                         {.sprite = theme::Art::Confetti(),
                          .colors = {theme::Honey, theme::Leaf, theme::Sky, theme::Berry, theme::Paper},
                          .burst = count,
                          .lifetime = {2, 3},
                          .speed = {500, 2000},
                          .direction = {0, 180},
                          .size = {26, 38},
                          .spin = {-360, 360},
                          .gravity = {0, -900},
                          .drag = 0.9f}));
}

SceneObject& Sparkles::Build(SceneObject& parent) const
{
    return into(AddBurst(parent, "Sparkles", size,
                         {.sprite = theme::Art::Sparkle(),
                          .colors = {theme::Honey, theme::Paper},
                          .burst = 14,
                          .lifetime = {0.6f, 1.3f},
                          .speed = {30, 120},
                          .size = {30, 66},
                          .spin = {-90, 90},
                          .endScale = 0.3f}));
}

} // namespace quorvel::kit
