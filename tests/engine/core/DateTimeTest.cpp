/*
 * Pins down calendar arithmetic, formatting and parsing at the places where they tend to break:
 * leap days, both ends of the calendar and malformed text. Arithmetic that leaves the years 1 to
 * 9999 throws, while text that can't be read gives an empty optional.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(DateTime, KnowsTheCalendar)
{
    const DateTime leapDay(2024, 2, 29, 15, 4, 5);
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    EXPECT_EQ(leapDay.ToString("dddd d MMM yy, h:mm tt"), "Thursday 29 Feb 24, 3:04 PM");
    // 2025 has no 29 February, so the day is pulled back to the month's last.
    EXPECT_EQ(leapDay.AddMonths(12).ToString(), "02/28/2025 15:04:05");
    EXPECT_EQ(leapDay.AddMonths(-2).ToShortDateString(), "12/29/2023");
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime().ToString(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToString("yyyy-MM-dd HH:mm:ss.fff"), "9999-12-31 23:59:59.999");
    // The largest number of whole seconds that fits; one more would enter the year 10000.
    EXPECT_EQ(DateTime().AddSeconds(315'537'897'599), DateTime(9999, 12, 31, 23, 59, 59));
}

TEST(DateTime, ThrowsOutsideTheCalendar)
{
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime().AddMonths(-13), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddDays(1e7), std::out_of_range);
    // NaN compares false with both limits, so a check that only asks whether a value is too small
    // or too large would let it through.
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::out_of_range);
}

TEST(DateTime, ReadsItsThreeFormsAndNothingElse)
{
    // A leading year is told from a leading month by its four digits, and 03/05 is 5 March.
    // Leading zeros, seconds and outer spaces are optional.
    for (const char* text : {"03/05/2024 08:30:00", "3/5/2024 8:30", "2024-03-05 08:30", " 2024/03/05 08:30:00 "})
        EXPECT_EQ(DateTime::Parse(text), DateTime(2024, 3, 5, 8, 30)) << text;
    // These fail on mixed separators, impossible dates, a short year, hour 24, an hour without
    // minutes, trailing text and a number too large to hold.
    for (const char* text : {"", "2024", "2024-03/05", "02/30/2024", "03/05/24", "2024-03-05 24:00", "2024-03-05 8",
                             "2024-03-05 08:30 x", "99999999999/1/1"})
        EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;
}

} // namespace
} // namespace quorvel
