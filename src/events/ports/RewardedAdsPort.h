#pragma once

#include "engine/core/Lifetime.h"
#include "game/hubs/GameTypes.h"
#include "game/ports/Port.h"

#include <functional>
#include <string>

namespace quorvel {

/// The rewarded ads, as the event screens use them. Each request has its own answer, so that a screen only ever hears
/// of the ad that it asked for. Off, no ad is ready, and a request is answered at once with no reward.
struct RewardedAdsPort {
    virtual ~RewardedAdsPort() = default;

    virtual bool IsRewardedAdReady(const std::string& placement) const { return false; }
    /// Asks for an ad to load: `answered(true)` once one has, `answered(false)` when the load failed. It runs once,
    /// and never after `owner` is gone.
    virtual void LoadRewardedAd(const Lifetime& owner, std::function<void(bool isLoaded)> answered) { answered(false); }
    /// `done(true)` once the ad has paid out, `done(false)` when it was closed early or failed. It runs once, and
    /// never after `owner` is gone.
    virtual void ShowRewardedAd(const Lifetime& owner, WatchAdsType type, const std::string& placement,
                                const std::string& screenName, std::function<void(bool isRewarded)> done)
    {
        done(false);
    }
};

} // namespace quorvel
