#pragma once

#include "engine/scene/SceneObject.h"

#include <array>
#include <vector>

namespace quorvel {

/// Sends objects one after another along the curve through three others, which may move meanwhile.
class CurveMoveFixedPos : public Component {
public:
    CurveMoveFixedPos(std::vector<Ref<SceneObject>> goMove, std::array<Ref<SceneObject>, 3> targetsMove)
        : goMove(std::move(goMove)), targetsMove(std::move(targetsMove))
    {}

    /// Calls back when the last one has arrived.
    void StartMove(Action callback);

    /// Seconds of one flight.
    float speedMove = 0.5f;

private:
    Routine LaunchAll(Action callback);
    Routine Fly(Ref<SceneObject> object, Action onArrival);

    std::vector<Ref<SceneObject>> goMove;
    std::array<Ref<SceneObject>, 3> targetsMove;
};

} // namespace quorvel
