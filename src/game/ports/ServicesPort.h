#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// The state of the outside services. Off, there is nothing to wait for.
struct ServicesPort {
    virtual ~ServicesPort() = default;

    virtual bool IsFirstFetchCompleted() const { return true; }
    virtual bool IsReadyCloud() const { return true; }
};

} // namespace quorvel
