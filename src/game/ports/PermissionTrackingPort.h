#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// The tracking prompt, and the first gift that comes with it.
struct PermissionTrackingPort {
    virtual ~PermissionTrackingPort() = default;

    virtual void HandleLoadRewardFirstTime() {}
    virtual void CheckNumberGameOver() {}
};

} // namespace quorvel
