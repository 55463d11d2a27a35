/*
 * Plays one shared burst of sparkles on the tile hinted last. PlayOn moves the effect to that tile
 * and starts the sparkles, and the end of the tile's own hint animation hides them again.
 */
#include "game/board/effects/HintEffect.h"

#include "game/board/effects/Props.h"
#include "game/board/tiles/BoxComponent.h"
#include "theme/Palette.h"

namespace quorvel {
namespace {

/// In the tile's units, so it grows with the tile.
constexpr float radiusInit = 0.67f;

} // namespace

HintEffect& HintEffect::Build(SceneObject& object)
{
    HintEffect& effect = object.SetSizeDelta({2 * radiusInit, 2 * radiusInit}).Add<HintEffect>();
    effect.ParticleHint = AddSparks(object, {.colors = {theme::White, theme::Paper, theme::Honey},
                                             .burst = 22,
                                             .lifetime = {0.4f, 0.58f},
                                             .speed = {2.5f, 4.5f},
                                             .size = {0.3f, 0.6f},
                                             .spin = {-180, 180},
                                             .drag = 3,
                                             .endScale = 0.4f});
    effect.Hide();
    return effect;
}

void HintEffect::PlayOn(BoxComponent& tile)
{
    // Switched off first, so that a burst still showing elsewhere ends before the move.
    Hide();
    // The local position is reset after the change of parent, which centres the effect on the new
    // tile.
    Object().SetParent(tile.Object()).SetLocalPosition({}).SetActive(true);
    ParticleHint->Play();
    tile.ShowAnimationHint([this, &tile] {
        // Unless a later hint has taken it elsewhere.
        if (Object().Parent() == tile.Object())
            Hide();
    });
}

} // namespace quorvel
