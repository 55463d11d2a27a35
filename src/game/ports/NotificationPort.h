#pragma once

#include "game/ports/Port.h"

namespace quorvel {

struct NotificationPort {
    virtual ~NotificationPort() = default;

    /// Off, there is no prompt left to show.
    virtual bool IsFirstSoftPNShown() const { return true; }
    virtual void CheckRequestPermissions(bool force) {}
    virtual void RecheckNotifications() {}
};

} // namespace quorvel
