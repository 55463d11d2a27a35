/*
 * Moves an object along a three-point curve, frame by frame, and reports the arrival through a
 * callback. The points are set first, then Move resets the clock and OnUpdate advances it until
 * Arrive ends the flight. Points fills the array from targetsMove on its first use, so later
 * settings are not overwritten by it.
 */
#include "game/CurveMove.h"

#include "engine/core/Time.h"

namespace quorvel {
namespace {

constexpr float LingerSeconds = 0.2f;

} // namespace

// With points (0,0), (1,2) and (2,0), t = 0.5 blends to (0.5,1) and (1.5,1), and then to (1,1).
Vec2 PointOnCurve(const std::array<Vec2, 3>& points, float t)
{
    return Lerp(Lerp(points[0], points[1], t), Lerp(points[1], points[2], t), t);
}

CurveMove::CurveMove(Ref<SceneObject> goMove, Ref<SceneObject> goEnd, std::array<Ref<SceneObject>, 3> targetsMove)
    : goMove(std::move(goMove)), goEnd(std::move(goEnd)), targetsMove(std::move(targetsMove))
{}

std::array<Vec2, 3>& CurveMove::Points()
{
    if (!std::exchange(isInit, true)) {
        std::ranges::transform(targetsMove, positionTemp.begin(),
                               [](const auto& target) { return target ? target->Position() : Vec2{}; });
    }
    return positionTemp;
}

void CurveMove::SetStartPosition(Vec2 start)
{
    Points().front() = start;
}

void CurveMove::SetTarget(Vec2 target)
{
    Points().back() = target;
}

void CurveMove::SetTarget(Vec2 start, Vec2 target, bool /*isMoveCurveLeftSide*/, float speed)
{
    SetTarget(start, Points()[1], target, speed);
    if (goEnd)
        goEnd->SetPosition(target);
}

void CurveMove::SetTarget(Vec2 start, Vec2 center, Vec2 target, float speed)
{
    speedMove = speed;
    Points() = {start, center, target};
}

void CurveMove::Move(Action callback)
{
    // Cancels the pending hide of an earlier arrival, which would otherwise blank the object
    // during the new flight.
    Stop();
    goMove->SetPosition(Points().front()).SetActive(true);
    if (goEnd)
        goEnd->SetActive(false);
    countTime = 0;
    isRun = true;
    callBackCompletedMove = std::move(callback);
}

void CurveMove::Stop()
{
    isRun = false;
    hiding.Kill();
}

void CurveMove::OnUpdate()
{
    if (!isRun)
        return;
    // A speed of 0 adds 1 a frame: the first frame lands on the target, the second passes 1 and
    // arrives.
    countTime += speedMove > 0 ? Time::Delta() / speedMove : 1;
    goMove->SetPosition(PointOnCurve(positionTemp, Clamp01(countTime)));
    if (countTime > 1)
        Arrive();
}

void CurveMove::Arrive()
{
    hiding = Tweens::After(*goMove, LingerSeconds, [mover = goMove] { mover->SetActive(false); });
    if (goEnd)
        goEnd->SetActive(true);
    isRun = false;
    // The flag is down and the callback emptied beforehand, so the callback may itself call Move.
    Run(std::exchange(callBackCompletedMove, {}));
}

} // namespace quorvel
