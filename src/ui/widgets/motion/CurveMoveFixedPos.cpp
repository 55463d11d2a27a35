/*
 * Launches a flight for each object a tenth of a second apart, every flight being a routine of its
 * own, so several overlap. A new start drops the flights under way along with their callback.
 */
#include "ui/widgets/motion/CurveMoveFixedPos.h"

#include "engine/core/Time.h"
#include "game/CurveMove.h"

namespace quorvel {

void CurveMoveFixedPos::StartMove(Action callback)
{
    StopAllRoutines();
    StartRoutine(LaunchAll(std::move(callback)));
}

Routine CurveMoveFixedPos::LaunchAll(Action callback)
{
    for (const auto& object : goMove) {
        // Compares addresses, so an object listed twice still calls back only once.
        StartRoutine(Fly(object, &object == &goMove.back() ? callback : Action{}));
        co_await WaitSeconds{0.1f};
    }
}

Routine CurveMoveFixedPos::Fly(Ref<SceneObject> object, Action onArrival)
{
    object->SetActive(true);
    float t = 0;
    while (t <= 1) {
        // The three points are read again each frame, so the curve follows them.
        object->SetPosition(
            PointOnCurve({targetsMove[0]->Position(), targetsMove[1]->Position(), targetsMove[2]->Position()}, t));
        co_await NextFrame{};
        t += Time::Delta() / speedMove;
    }
    object->SetActive(false);
    Run(onArrival);
}

} // namespace quorvel
