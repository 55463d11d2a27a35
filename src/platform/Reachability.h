#pragma once

namespace quorvel {

/// Whether the device has a network. The default always has.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsReachable() const { return true; }
};

} // namespace quorvel
