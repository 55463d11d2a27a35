#pragma once

#include "game/board/effects/Props.h"
#include "utils/pools/PoolObject.h"

namespace quorvel {

/// The small rockets that a firecracker bursts into, and their explosions on the board.
class FirecrackerEffect : public Component {
public:
    explicit FirecrackerEffect(Ref<SceneObject> launchPoint) : TransformFireworkExplore(std::move(launchPoint)) {}

    /// `onArrival` runs a second later, with the explosion.
    void Launch(Vec2 target, Action onArrival);
    /// In the next of five colours.
    void Explode(Vec2 position);
    /// Rockets in the air vanish, and never arrive.
    void Clear();

private:
    void OnCreated() override;

    Ref<SceneObject> TransformFireworkExplore;
    PoolObject PoolEffectFireCracker;
    PoolObject PoolEffectFireCrackerExplore;
    std::size_t indexColor = 0;
};

/// The template of the firecracker itself: hidden, pointing up, and burning while it shows.
SceneObject& BuildRocket(SceneObject& object);
/// The template of its burst.
Particles& BuildFirework(SceneObject& object);

} // namespace quorvel
