#pragma once

#include "game/ports/Port.h"

#include <functional>

namespace quorvel {

struct TeamPort {
    virtual ~TeamPort() = default;

    virtual void UpdateMyBrilliance() {}
    /// Before an account link: signs the team user out and leaves the team, then `callback`.
    virtual void LeaveCurrentGroup(std::function<void()> callback) { callback(); }
};

} // namespace quorvel
