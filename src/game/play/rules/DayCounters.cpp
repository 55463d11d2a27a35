/*
 * Keeps the day's counts in memory and writes each change through to the preferences.
 * CheckTotalGamePlayedPerDay has to run before the other methods: they store the field plus one,
 * so counting from unloaded fields would overwrite the saved counts.
 */
#include "game/play/rules/DayCounters.h"

#include "game/PlayerPrefKey.h"
#include "game/play/rules/StoredCount.h"

namespace quorvel {

void DayCounters::CheckTotalGamePlayedPerDay(DateTime today)
{
    const auto storedDay = DateTime::Parse(Preferences::GetString(PlayerPrefKey::TodayKey));
    // `today` must carry no time of day, since it is compared whole. A stored day that is missing
    // or unreadable counts as another day.
    const bool isSameDay = storedDay && storedDay->Date() == today;
    const auto takeUp = [&](int& count, const char* key) {
        count = isSameDay ? LoadCount(key) : 0;
        // Written back at once, so that a new day's zeros replace the old counts in storage too.
        Preferences::SetInt(key, count);
    };
    takeUp(TotalGamePlayedInDay, PlayerPrefKey::TotalGamePlayedPerDay);
    takeUp(TotalAdsCapSoftLaunchPerDay, PlayerPrefKey::TotalAdsCapSoftLaunchPerDayKey);
    takeUp(TotalAdsCapColdStartPerDay, PlayerPrefKey::TotalAdsCapColdStartPerDayKey);
    takeUp(TotalRewardedAdsInShopPerDay, PlayerPrefKey::TotalRewardedAdsInShopPerDayKey);
    takeUp(TotalSessionInDay, PlayerPrefKey::TotalSessionInDay);
    Preferences::SetString(PlayerPrefKey::TodayKey, today.ToShortDateString());
    // With 3 stored today this start makes 4; on a new day it makes 1.
    Preferences::SetInt(PlayerPrefKey::TotalSessionInDay, ++TotalSessionInDay);
}

void DayCounters::CountGamePlayed()
{
    Preferences::SetInt(PlayerPrefKey::TotalGamePlayedPerDay, ++TotalGamePlayedInDay);
    ++TotalGamePlayedInSession;
}

void DayCounters::WatchedAdsAfterShopCloseDone()
{
    Preferences::SetInt(PlayerPrefKey::TotalRewardedAdsInShopPerDayKey, ++TotalRewardedAdsInShopPerDay);
}

void DayCounters::ShowAdsABT(bool isColdStart)
{
    if (isColdStart)
        Preferences::SetInt(PlayerPrefKey::TotalAdsCapColdStartPerDayKey, ++TotalAdsCapColdStartPerDay);
    else
        Preferences::SetInt(PlayerPrefKey::TotalAdsCapSoftLaunchPerDayKey, ++TotalAdsCapSoftLaunchPerDay);
}

} // namespace quorvel
