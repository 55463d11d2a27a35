#pragma once

#include "engine/scene/Component.h"

namespace quorvel {

/// Shakes a booster's button after each minute without a press. It belongs on the gameplay screen.
class ShakeBooster : public Component {
private:
    void OnUpdate() override;

    float countTime = 0;
};

} // namespace quorvel
