#pragma once

#include "game/ports/Port.h"

namespace quorvel {

struct TeamPort {
    virtual ~TeamPort() = default;

    virtual void UpdateMyBrilliance() {}
};

} // namespace quorvel
