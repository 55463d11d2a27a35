#pragma once

#include "game/ports/Port.h"

namespace quorvel {

struct HomeScreenPort {
    virtual ~HomeScreenPort() = default;

    /// The mark on the daily button that says today's puzzle is still open.
    virtual void SetupNewObj(bool isActive) {}
    virtual void SetBackKeyHome(bool isActive) {}
};

} // namespace quorvel
