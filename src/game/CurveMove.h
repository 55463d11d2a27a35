#pragma once

#include "engine/motion/Tween.h"
#include "engine/scene/SceneObject.h"

#include <array>

namespace quorvel {

/// The point at `t` of the quadratic curve that runs from the first point to the last, bent toward the middle one.
Vec2 PointOnCurve(const std::array<Vec2, 3>& points, float t);

/// Flies one object along a curve of three world points. It stands still while it is disabled, and it hides what it
/// moved soon after the arrival, so it belongs on another object than that.
class CurveMove : public Component {
public:
    /// `goEnd` is shown on arrival. Those of `targetsMove` that are set give the first start, middle and end.
    explicit CurveMove(Ref<SceneObject> goMove, Ref<SceneObject> goEnd = {},
                       std::array<Ref<SceneObject>, 3> targetsMove = {});

    /// Everywhere here, the "speed" is the time of the flight in seconds.
    void SetSpeed(float speed) { speedMove = speed; }
    void SetStartPosition(Vec2 start);
    void SetTarget(Vec2 target);
    /// The middle point stays, and so it alone decides the side.
    void SetTarget(Vec2 start, Vec2 target, bool isMoveCurveLeftSide, float speed);
    void SetTarget(Vec2 start, Vec2 center, Vec2 target, float speed);

    /// A flight under way starts again, and its callback is dropped.
    void Move(Action callback = {});
    /// Leaves the object where and as it is, with no callback.
    void Stop();
    bool IsRunning() const { return isRun; }

private:
    void OnCreated() override { Points(); }
    void OnUpdate() override;

    std::array<Vec2, 3>& Points();
    void Arrive();

    Ref<SceneObject> goMove;
    Ref<SceneObject> goEnd;
    std::array<Ref<SceneObject>, 3> targetsMove;
    std::array<Vec2, 3> positionTemp;
    float countTime = 0;
    float speedMove = 1;
    bool isRun = false;
    bool isInit = false;
    Action callBackCompletedMove;
    Tween hiding;
};

} // namespace quorvel
