#pragma once

#include "game/ports/Port.h"

#include <string>

namespace quorvel {

/// The state of the outside services. Off, there is nothing to wait for.
struct ServicesPort {
    virtual ~ServicesPort() = default;

    virtual bool IsFirstFetchCompleted() const { return true; }
    /// Remote configuration has really been fetched.
    virtual bool FetchingIsCompleted() const { return false; }
    virtual bool IsReadyCloud() const { return true; }
    /// Empty on a device that has none.
    virtual std::string AdvertisingIdentifier() const { return {}; }
};

} // namespace quorvel
