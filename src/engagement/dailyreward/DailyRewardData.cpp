/*
 * Moves the player's place in the calendar and answers what may be claimed on a given day. The
 * state holds only indices and counters, so methods that need to know where a list ends take the
 * configuration as an argument. After a new configuration or a loaded record, Clamp must run
 * before the indices are relied on. Claim checks compare whole dates read back from ClaimedDate.
 */
#include "engagement/dailyreward/DailyRewardData.h"

#include "engine/core/Log.h"
#include "utils/dates/DateReading.h"
#include "utils/logging/LogStrings.h"
#include "utils/values/Attempt.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel {

using DailyRewardV2Configs::DailyRewardV2Config;

void DailyRewardV2Data::SetClaimedDate(DateTime today)
{
    ClaimedDate = today.ToString("yyyyMMdd");
}

// After the seventh day, 6 becomes 7 and the next set starts at day 0.
void DailyRewardV2Data::AddWeekDay(const DailyRewardV2Config& config)
{
    if (++WeeklyDayId > 6)
        SetNextWeek(config);
}

void DailyRewardV2Data::SetNextWeek(const DailyRewardV2Config& config)
{
    WeeklyDayId = 0;
    // Wraps to the first set after the last: with four sets, 3 becomes 4 and then 0. An empty list
    // also gives 0.
    if (++WeeklySet >= int(config.WeeklySets.size()))
        WeeklySet = 0;
}

// Day is kept between gifts, because each DayRequire counts from the start of the bar: after the
// gift at 8, the one at 15 needs seven more claims. Only passing the last gift empties the bar.
void DailyRewardV2Data::SetNextGift(const DailyRewardV2Config& config)
{
    if (++Gift >= int(config.Gifts.size())) {
        Gift = 0;
        Day = 0;
    }
}

void DailyRewardV2Data::Clamp(const DailyRewardV2Config& config)
{
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp must not get an upper
    // bound below its lower one.
    WeeklySet = std::clamp(WeeklySet, 0, std::max(0, int(config.WeeklySets.size()) - 1));
    WeeklyDayId = std::clamp(WeeklyDayId, 0, 6);
    // A gift beyond the list has been passed: the bar starts again, as after the last gift.
    if (Gift < 0 || Gift >= int(config.Gifts.size())) {
        Gift = 0;
        Day = 0;
    }
    Day = std::clamp(Day, 0, config.GetMaxGiftDayCount());
    ConsecutiveCount = std::max(ConsecutiveCount, 0);
    for (int& count : GiftsReceivedCount)
        count = std::max(count, 0);
}

std::optional<DateTime> DailyRewardV2Data::ClaimedDay() const
{
    DateTime day;
    if (!CustomUtils::DateTimeUtils::CanParse_yyyymmdd(ClaimedDate, day))
        return std::nullopt;
    return day.Date();
}

bool DailyRewardV2Data::IsMissedLoginDay(DateTime today) const
{
    const std::optional<DateTime> claimed = ClaimedDay();
    // With a claim on the 10th, the 11th is no miss, since the 10th is not before the 10th; on the
    // 12th it is before the 11th, so a day was missed.
    return claimed && *claimed < today.Date().AddDays(-1);
}

bool DailyRewardV2Data::CanReceiveDailyRewardToday(DateTime today) const
{
    const std::optional<DateTime> claimed = ClaimedDay();
    return !claimed || *claimed != today.Date();
}

// The pointer leads into the configuration passed in, so it must not be kept once that
// configuration is replaced.
const DailyRewardV2Configs::WeeklySetConfig*
DailyRewardV2Data::GetCurrentWeeklySet(const DailyRewardV2Config& config) const
{
    if (config.WeeklySets.empty()) {
        Log::Warning(fmt::format("Calling List.GetClamp({}) but list is empty", WeeklySet));
        return nullptr;
    }
    return &config.WeeklySets[std::size_t(std::clamp(WeeklySet, 0, int(config.WeeklySets.size()) - 1))];
}

bool DailyRewardV2Data::CanClaimCurrentGift(const DailyRewardV2Config& config) const
{
    return Gift >= 0 && Gift < int(config.Gifts.size()) && Day >= config.Gifts[std::size_t(Gift)].DayRequire;
}

DailyRewards DailyRewardV2Data::GetCurrentGiftRewards(const DailyRewardV2Config& config) const
{
    if (Gift < 0 || Gift >= int(config.Gifts.size()))
        return {};
    return config.Gifts[std::size_t(Gift)].Rewards;
}

// Carries over only the date of the last claim, so that a day already claimed under the older
// reward is not offered again. Version is raised first, and later calls return without touching
// the date.
void DailyRewardData::CheckUpdateV1ToV2(int year, int dayOfYear)
{
    if (Version > 1) {
        Log::Info(LogStrings::DailyRewardV2("DataCheckUpdateV1ToV2..., already v2"));
        return;
    }
    Version = 2;
    V2Data.SetClaimedDate(CustomUtils::DateTimeUtils::From_year_And_dayOfYear(year, dayOfYear));
    Log::Info(LogStrings::DailyRewardV2(
        fmt::format("DataCheckUpdateV1ToV2: year:{}, dayOfYear:{}, newDate: {}", year, dayOfYear, V2Data.ClaimedDate)));
}

} // namespace quorvel
