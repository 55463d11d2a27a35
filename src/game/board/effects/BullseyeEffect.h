#pragma once

#include "game/board/effects/Props.h"

namespace quorvel {

/// A dart, thrown from this object's place at a target on a tile.
class BullseyeEffect : public Component {
public:
    /// From the throw until nothing of it shows.
    static constexpr float Seconds = 1;

    static BullseyeEffect& Build(SceneObject& object);

    /// `onHit` runs a quarter of a second later, while the dart still sticks.
    void Shoot(SceneObject& tile, Action onHit);

private:
    void Hit();
    void Hide();

    Ref<Image> Shield;
    Ref<SceneObject> ArrowTransform;
    Ref<Image> arrow;
    Ref<Particles> ParticleExplore;
};

} // namespace quorvel
