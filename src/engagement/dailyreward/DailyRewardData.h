#pragma once

#include "engagement/dailyreward/DailyRewardConfig.h"
#include "engine/core/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// Where the player stands in the calendar. `today` is always the local date and time now.
struct DailyRewardV2Data {
    /// The day of the last claim, "yyyyMMdd"; empty when never set.
    std::string ClaimedDate;
    /// Days claimed toward the gifts: the gift bar. It starts again at 0 after the last gift.
    int Day = 0;
    /// The next gift in Gifts.
    int Gift = 0;
    int WeeklySet = 0;
    /// The next day to claim in the weekly set, 0 to 6.
    int WeeklyDayId = 0;
    /// Claims in a row without a missed day.
    int ConsecutiveCount = 0;
    /// By gift, how many times it was received.
    std::vector<int> GiftsReceivedCount;

    void SetClaimedDate(DateTime today);
    void AddWeekDay(const DailyRewardV2Configs::DailyRewardV2Config& config);
    void SetNextWeek(const DailyRewardV2Configs::DailyRewardV2Config& config);
    void SetNextGift(const DailyRewardV2Configs::DailyRewardV2Config& config);
    /// Brings indices that a newer configuration has fewer entries for, or that no play could give, into range.
    void Clamp(const DailyRewardV2Configs::DailyRewardV2Config& config);

    /// The claim before yesterday. False when no claim date reads.
    bool IsMissedLoginDay(DateTime today) const;
    bool CanReceiveDailyRewardToday(DateTime today) const;
    bool CanClaimDay(int iDay06) const { return iDay06 == WeeklyDayId; }
    bool IsGiftClaimed(int iGift) const { return iGift < Gift; }
    /// Clamped into the list; none when it is empty.
    const DailyRewardV2Configs::WeeklySetConfig*
    GetCurrentWeeklySet(const DailyRewardV2Configs::DailyRewardV2Config& config) const;
    /// Also false when there is no gift at the index.
    bool CanClaimCurrentGift(const DailyRewardV2Configs::DailyRewardV2Config& config) const;
    DailyRewards GetCurrentGiftRewards(const DailyRewardV2Configs::DailyRewardV2Config& config) const;

    std::optional<DateTime> ClaimedDay() const;
};
QUORVEL_RECORD(DailyRewardV2Data, ClaimedDate, Day, Gift, WeeklySet, WeeklyDayId, ConsecutiveCount, GiftsReceivedCount)

struct DailyRewardData {
    /// 0 for a fresh record, 2 once migrated from the older single reward.
    int Version = 0;
    DailyRewardV2Data V2Data;

    /// From the older reward's last claim, which it kept as a year and a day of the year.
    void CheckUpdateV1ToV2(int year, int dayOfYear);
};
QUORVEL_RECORD(DailyRewardData, Version, V2Data)

} // namespace quorvel
