#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// The backend's login. Off, nobody waits for its result.
struct BackendPort {
    virtual ~BackendPort() = default;

    /// The game can now take the result of the login.
    virtual void ShouldCallBackLoginDeviceDone() {}
};

} // namespace quorvel
