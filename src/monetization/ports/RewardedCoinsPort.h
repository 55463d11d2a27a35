#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// The rewarded ad for coins that the shop offers. Off, no ad is ever ready.
struct RewardedCoinsPort {
    virtual ~RewardedCoinsPort() = default;

    /// An ad would show now.
    virtual bool IsRewardedCoinsReady() const { return false; }
    /// Shows the ad; `done` runs once, when the ad has ended, rewarded or not. Off, it runs at once.
    virtual void ShowRewardedCoins(Action done) { Run(done); }
};

} // namespace quorvel
