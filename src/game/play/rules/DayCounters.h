#pragma once

#include "engine/core/DateTime.h"

namespace quorvel {

/// What has happened today, for the caps on ads and offers. The counts roll over at the app's start, never at midnight.
class DayCounters {
public:
    int TotalGamePlayedInDay = 0;
    int TotalRewardedAdsInShopPerDay = 0;
    int TotalAdsCapSoftLaunchPerDay = 0;
    int TotalAdsCapColdStartPerDay = 0;
    int TotalGamePlayedInSession = 0;
    /// This one included.
    int TotalSessionInDay = 0;

    /// Takes up the stored counts if they are of that day, and counts this start of the app.
    void CheckTotalGamePlayedPerDay(DateTime today);

    // Each counts one more, and stores it.
    void CountGamePlayed();
    void WatchedAdsAfterShopCloseDone();
    void ShowAdsABT(bool isColdStart);
};

} // namespace quorvel
