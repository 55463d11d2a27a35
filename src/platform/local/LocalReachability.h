#pragma once

#include "platform/Reachability.h"

namespace quorvel {

/// The local services need no network, so they are reachable unless told otherwise.
class LocalReachability : public Reachability {
public:
    explicit LocalReachability(bool reachable = true) : reachable(reachable) {}

    bool IsReachable() const override { return reachable; }
    void SetReachable(bool value) { reachable = value; }

private:
    bool reachable;
};

} // namespace quorvel
