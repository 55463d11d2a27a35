#pragma once

#include "engine/graphics/Image.h"
#include "engine/motion/Animator.h"
#include "game/CurveMove.h"

namespace quorvel {

/// One butterfly: parked out of sight, resting on a tile, or on its way to or from one.
class Butterfly : public Component {
public:
    /// Its template, parked.
    static Butterfly& Build(SceneObject& object);

    void SetSize(float tileScale);
    /// Flies in and lands on that world point, in one of GameSettings::ColorButterFly.
    void SetButterfly(Vec2 position, int indexColor);
    /// `callBack` runs on arrival, or as soon as the butterfly is needed for another flight.
    void SetButterFlyToTarget(Vec2 positionTarget, Action callBack);
    /// A flight under way is dropped with its callback.
    void Park();

    void SetLayerButterflyTutorial();
    void ResetLayerButterflyTutorial();

private:
    void Flap(const Sequence& timeline, int times, float seconds, float folded);
    void TakeOff();
    void Arrive();

    Ref<CurveMove> CurveMoveButterFly;
    Ref<SceneObject> TransformButterFly;
    Ref<Animator> AnimatorButterFly;
    Ref<Image> SpriteButterfly;
    Action onArrival;
};

} // namespace quorvel
