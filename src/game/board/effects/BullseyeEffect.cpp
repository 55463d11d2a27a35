/*
 * Throws a dart at a tile, where a target fades in, swells at the hit and fades out again. One
 * sequence runs the throw, the hit and the fading, while a separate timer hides all the parts at
 * the end. The parts are reused for each throw, so Shoot first settles the throw before it and
 * resets what that one changed.
 */
#include "game/board/effects/BullseyeEffect.h"

#include "engine/motion/Tween.h"
#include "game/ports/SoundPort.h"
#include "theme/Order.h"
#include "theme/Palette.h"
#include "theme/Sprites.h"

namespace quorvel {
namespace {

constexpr float ShieldScale = 2;
constexpr float Impact = 1.7f;

} // namespace

BullseyeEffect& BullseyeEffect::Build(SceneObject& object)
{
    BullseyeEffect& effect = object.Add<BullseyeEffect>();
    effect.Shield = AddProp(object.AddChild("Target"), theme::Art::Target(), 0.66f);
    // With the pivot at the top, the dart's tip and not its middle lands on the tile.
    effect.ArrowTransform = object.AddChild("Dart").SetPivot(Anchor::Top);
    effect.arrow = AddProp(*effect.ArrowTransform, theme::Art::Dart(), 1.5f);
    effect.arrow->SortingOrder = theme::Order::BoosterEffect + 1;
    effect.ParticleExplore = AddSparks(object.AddChild("Hit"), {.colors = {theme::White, theme::Honey, theme::Berry},
                                                                .burst = 28,
                                                                .lifetime = {0.45f, 0.8f},
                                                                .speed = {4, 9},
                                                                .size = {0.3f, 0.65f},
                                                                .drag = 3.5f,
                                                                .endScale = 0.3f});
    effect.Hide();
    return effect;
}

void BullseyeEffect::Shoot(SceneObject& tile, Action onHit)
{
    // An earlier throw is completed rather than dropped before its parts are taken over.
    Tweens::Kill(*this, Complete::Yes);
    // As a child of the tile, the target follows the tile's place and scale; the dart stays with
    // this object.
    SceneObject& shield = Shield->Object().SetParent(tile).SetLocalPosition({}).SetLocalScale(ShieldScale);
    SceneObject& dart = ArrowTransform->SetLocalPosition({}).SetLocalScale(1);
    shield.SetActive(true);
    dart.SetActive(true);
    // The direction is measured from the dart's place, so that has to be reset first.
    PointAlong(dart, tile.Position() - dart.Position());
    Shield->Tint.a = 0;
    arrow->Tint.a = 1;

    Tweens::Fade(*Shield, 1, 0.2f).SetId(*this);
    // The flight takes 0.1 s and the swelling 0.15 s, which puts `onHit` at 0.25 s. The last group
    // ends at 0.55 s, and the sparks, born at 0.1 s and living up to 0.8 s, are gone by 0.9 s,
    // before Hide.
    Tweens::NewSequence(*this)
        .Append(Tweens::Move(dart, tile.Position(), 0.1f))
        .AppendCallback([this] { Hit(); })
        .Append(Tweens::Scale(shield, ShieldScale * Impact, 0.15f))
        .Join(Tweens::Scale(dart, Impact, 0.1f))
        .AppendCallback(std::move(onHit))
        .Append(Tweens::Scale(shield, ShieldScale, 0.1f))
        .Join(Tweens::Fade(*Shield, 0, 0.3f))
        .Join(Tweens::Fade(*arrow, 0, 0.3f))
        .Join(Tweens::Scale(dart, 2, 0.3f));
    Tweens::After(*this, Seconds, [this] { Hide(); });
}

void BullseyeEffect::Hit()
{
    Sound().PlaySfxBullseyeHit();
    ParticleExplore->Object().SetPosition(Shield->Object().Position()).SetActive(true);
    ParticleExplore->Play();
}

void BullseyeEffect::Hide()
{
    // The target is only hidden here and stays the tile's child until the next throw.
    Shield->Object().SetActive(false);
    ArrowTransform->SetActive(false);
    ParticleExplore->Object().SetActive(false);
}

} // namespace quorvel
