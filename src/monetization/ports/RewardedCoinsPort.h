#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// The shop's offer of coins for a rewarded ad. Off, no ad is ready and nothing is offered.
struct RewardedCoinsPort {
    virtual ~RewardedCoinsPort() = default;

    /// An ad is ready and today's cap of shop ads is not reached.
    virtual bool IsRewardedCoinsReady() const { return false; }
    /// Opens the offer, when it is ready; `closed` runs once when it is done, whatever happened.
    virtual void OpenRewardedCoins(Action closed) { closed(); }
};

} // namespace quorvel
