#pragma once

#include "platform/Reachability.h"

#include <functional>

namespace quorvel {

/// The local services need no network, so they are reachable unless told otherwise. A game on a server elsewhere
/// also follows its link to that server: while the link is lost, the network is, and the game does what it does when
/// the network comes back once the link does.
class LocalReachability : public Reachability {
public:
    explicit LocalReachability(bool reachable = true) : reachable(reachable) {}

    bool IsReachable() const override { return reachable && (!linkUp || linkUp()); }
    void SetReachable(bool value) { reachable = value; }
    /// Called on the main thread; answers false while the link is lost.
    void FollowLink(std::function<bool()> isLinkUp) { linkUp = std::move(isLinkUp); }

private:
    bool reachable;
    std::function<bool()> linkUp;
};

} // namespace quorvel
