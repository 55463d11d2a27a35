#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// What the screens ask of the battle pass, beyond BattlePassPort.
struct BattlePassUiPort {
    virtual ~BattlePassUiPort() = default;

    virtual void RefreshBattlePassButtonsAnimations() {}
    /// Whether the pass may end when its countdown does.
    virtual void SetShouldCheckTimeReachZero(bool shouldCheck) {}
};

} // namespace quorvel
