#pragma once

#include "game/ports/Port.h"

#include <string>

namespace quorvel {

/// What the screens ask of the weekly event, beyond WeeklyEventPort.
struct WeeklyEventUiPort {
    virtual ~WeeklyEventUiPort() = default;

    // The running event's names for its rewarded ads, in analytics.
    virtual std::string ScreenNameOfTrackRewardedAdsFor_WatchReset() const { return {}; }
    virtual std::string ScreenNameOfTrackRewardedAdsFor_WatchX2() const { return {}; }
    virtual std::string ScreenNameOfTrackRewardedAdsFor_WatchToken() const { return {}; }
};

} // namespace quorvel
