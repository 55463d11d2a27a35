/*
 * Builds the rocket and explosion templates and flies small rockets from the launch point to the
 * board. Launch takes a rocket from its pool and moves it; on arrival the rocket is hidden,
 * Explode plays a burst from the second pool, and the callback runs. The flights share this
 * component's id, which lets Clear stop them together.
 */
#include "game/board/effects/FirecrackerEffect.h"

#include "engine/motion/Tween.h"
#include "theme/Palette.h"
#include "theme/Sprites.h"

namespace quorvel {
namespace {

constexpr std::array colorFirecrackerExplore{Color::FromRgb(0x59FF8C), Color::FromRgb(0xFF6064),
                                             Color::FromRgb(0x62B8FF), Color::FromRgb(0xFFF362),
                                             Color::FromRgb(0xFF56F0)};

// Pooled rockets are hidden and shown again, so the sparks are restarted each time. It expects the
// Particles on its own object, which is why AddRocket adds those first.
class Exhaust : public Component {
    void OnEnabled() override { Object().Get<Particles>()->Play(); }
};

void AddRocket(SceneObject& object, float height)
{
    SceneObject& exhaust = object.AddChild("Exhaust").SetLocalPosition({0, -height / 2});
    // Speeds and sizes grow with the rocket, so the flame keeps its proportions: a height of 1.3
    // gives speeds from 1.95 to 3.25.
    AddSparks(exhaust, {.colors = {theme::Honey, theme::White, theme::Berry},
                        .rate = 70,
                        .lifetime = {0.2f, 0.4f},
                        .speed = {1.5f * height, 2.5f * height},
                        .direction = {255, 285},
                        .size = {0.14f * height, 0.26f * height},
                        .endScale = 0.3f});
    exhaust.Add<Exhaust>();
    AddProp(object.AddChild("Body"), theme::Art::Rocket(), height);
}

// Leaves the colours to the callers: BuildFirework sets all five, Explode one at a time. The
// slowest sparks get 35% of `speed`, so 10 gives 3.5 to 10.
ParticleOptions Explosion(int sparks, float speed)
{
    return {.burst = sparks,
            .lifetime = {0.55f, 0.9f},
            .speed = {speed * 0.35f, speed},
            .size = {0.35f, 0.75f},
            .spin = {-240, 240},
            .gravity = {0, -4},
            .drag = 3,
            .endScale = 0.3f};
}

void PrefabEffectFireCracker(SceneObject& object)
{
    AddRocket(object, 1.3f);
}

void PrefabEffectFireCrackerExplore(SceneObject& object)
{
    AddSparks(object, Explosion(30, 10));
}

} // namespace

SceneObject& BuildRocket(SceneObject& object)
{
    AddRocket(object, 2.4f);
    return object.SetActive(false);
}

Particles& BuildFirework(SceneObject& object)
{
    ParticleOptions options = Explosion(90, 15);
    options.colors.assign(colorFirecrackerExplore.begin(), colorFirecrackerExplore.end());
    return AddSparks(object, std::move(options));
}

void FirecrackerEffect::OnCreated()
{
    PoolEffectFireCracker = PoolObject(PrefabEffectFireCracker, 5);
    PoolEffectFireCrackerExplore = PoolObject(PrefabEffectFireCrackerExplore);
}

void FirecrackerEffect::Launch(Vec2 target, Action onArrival)
{
    const Vec2 start = TransformFireworkExplore->Position();
    SceneObject& rocket = *PoolEffectFireCracker.CreateObject(start, {1, 1}, Object());
    // A rocket from the pool may still be turned towards an earlier target.
    PointAlong(rocket, target - start);
    Tweens::Move(rocket, target, 1).SetEase(Ease::InSine).SetId(*this).OnComplete([=, this, &rocket] {
        rocket.SetActive(false);
        Explode(target);
        Run(onArrival);
    });
}

void FirecrackerEffect::Explode(Vec2 position)
{
    Particles& sparks = *PoolEffectFireCrackerExplore.CreateObject(position, {1, 1}, Object())->Get<Particles>();
    // Set before each Play, as the template has no colours and a reused burst still has its last
    // one.
    sparks.Options.colors = {colorFirecrackerExplore[indexColor]};
    sparks.Play();
    // Wraps from the fifth colour to the first; bursts without a rocket move it on too.
    indexColor = (indexColor + 1) % colorFirecrackerExplore.size();
}

void FirecrackerEffect::Clear()
{
    // The flights are killed before the pools are reset, so that none completes on a rocket
    // already taken back.
    Tweens::Kill(*this);
    PoolEffectFireCracker.ResetPool();
    PoolEffectFireCrackerExplore.ResetPool();
}

} // namespace quorvel
