/*
 * Checks reading dates from loosely written text, writing moments and spans in many layouts, and
 * editing or comparing them. Nearly all cases revolve around one day, 5 March 2024, built by a
 * helper with an optional time. Tables pair an input or a finished text with its expectation.
 * Readers fall back to a default or report failure, while impossible edits and timestamps throw.
 */
#include "utils/dates/DateTimeUtils.h"

#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "utils/dates/TimeFormats.h"

namespace quorvel::CustomUtils {
namespace {

using namespace DateTimeUtils;
using DateTimeUtilsTest = EngineTest;

DateTime March5(int hour = 0, int minute = 0, int second = 0)
{
    return {2024, 3, 5, hour, minute, second};
}

// Seconds may have a fraction, and negative hours give a negative span.
TimeSpan Span(int hours, int minutes, double seconds)
{
    return TimeSpan::FromSeconds(hours * 3600 + minutes * 60 + seconds);
}

TEST_F(DateTimeUtilsTest, ReadsConfigurationDates)
{
    // A date that reads well survives a bad time. Without separators a time needs six digits, so
    // 0830 is dropped, and hour 24 drops the whole time. Minutes may overflow: 08:75 becomes 9:15.
    // A two-digit year counts from 2000, but eight digits in a row hold a full year, so 02400305
    // is the year 240.
    const std::pair<const char*, DateTime> cases[] = {
        {"2024/03/05", March5()},
        {"24/03/05", March5()},
        {"20240305", March5()},
        {"2024 . 3 . 5", March5()},
        {"2024/3/5-8", March5(8)},
        {"2024/03/05-8.30", March5(8, 30)},
        {"2024/03/05-08:30:15", March5(8, 30, 15)},
        {"2024/03/05-083000", March5(8, 30)},
        {"2024/03/05-0830", March5()},
        {"2024/03/05-", March5()},
        {"2024/03/05-24:00", March5()},
        {"2024/03/05-08:75", March5(9, 15)},
        {"2024/03/05-08:30-99", March5(8, 30)},
        {"2024/03/05-2000000000:00", March5()},
        {"02400305", {240, 3, 5}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(From_yyyymmddhhmmss(text), expected) << text;

    // A dash starts the time, so it cannot separate the parts of a date here. Days and months that
    // do not exist, a leading slash and a five-digit year fail as well.
    for (const char* text : {"", "2024-03-05", "2024/02/30", "2024/13/01", "/2024/03/05", "99999/1/1"}) {
        DateTime date;
        EXPECT_FALSE(CanParse_yyyymmddhhmmss(text, date)) << text;
        // On failure the output holds the current time, not an empty date.
        EXPECT_EQ(date, Time::Now());
    }
}

TEST_F(DateTimeUtilsTest, ReadsTheOtherForms)
{
    // Day 65 of the leap year 2024 is 31 + 29 + 5, the fifth of March.
    for (const DateTime date :
         {From_yyyymmdd("2024-03-05"), From_yymmdd("240305"), From_ddmmyyyy("5/3/24"), From_ddmmyyyy("05032024"),
          From_yyyymmdd("2024/03-05", March5()), From_year_And_dayOfYear(2024, 65)})
        EXPECT_EQ(date, March5());
    // A year of 0 gives the default date instead of an exception.
    EXPECT_EQ(From_year_And_dayOfYear(0, 1), DateTime());
    EXPECT_EQ(TryParse_hhmm("0800"), Span(8, 0, 0));
    EXPECT_EQ(TryParse_hhmm("8"), TimeSpan());
}

TEST_F(DateTimeUtilsTest, GivesTheExpectedTexts)
{
    // Several layouts leave out a time of zero, and half a second after midnight still counts as
    // zero. Compact spans keep two units, cut fractions of a second and show a negative span as
    // zero. For 26:05 one hour format counts on to 26 while the other wraps to 2. The merged
    // formats write shared parts once and put an arrow between the parts that differ, as in
    // 8→10h:30m.
    const std::pair<std::string, const char*> cases[] = {
        {yyyymmddhhmmss(March5().AddSeconds(0.5), true), "2024/03/05"},
        {yyyymmddhhmmss(March5(8, 30), "", "-", "", true), "20240305-0830"},
        {yyyymmddhhmmss(March5(0, 0, 15), true), "2024/03/05-00:00:15"},
        {yyyymmddhhmm(March5(0, 0, 15), false), "2024/03/05-00:00"},
        {hhmmss(March5(8, 3, 5), "h", "m", "s", false), "8h3m5s"},
        {SimplifyFormat(March5(8)), "05/03/2024_08h"},
        {SimplifyFormat(March5(0, 30)), "05/03/2024_00:30"},
        {FileNameFormat(March5(8, 30, 15)), "2024_03_05_08_30_15"},
        {yyyy({5, 1, 1}), "0005"},
        {DayOfWeek3(March5()), "Tue"},
        {FullLogFormat(DateTime::UnixEpoch()), "01/01/1970 - Utc - Local: 01/01/1970, Utc: 01/01/1970"},
        {TimeFormats::Full(Span(24, 0, 0)), "1 days 0 hrs 0 mins 0 secs"},
        {TimeFormats::Full(Span(0, 4, 5)), "0 hrs 4 mins 5 secs"},
        {TimeFormats::Medium(Span(26, 0, 0)), "1d 2h 0m"},
        {TimeFormats::Medium(Span(0, 4, 5)), "0h 4m 5s"},
        {TimeFormats::Compact(Span(24, 0, 0)), "1d 0h"},
        {TimeFormats::Compact(Span(1, 0, 0)), "1h 0m"},
        {TimeFormats::Compact(Span(0, 59, 59.9)), "59m 59s"},
        {TimeFormats::Compact(Span(-1, 0, 0)), "0m 0s"},
        {hmm(Span(26, 5, 0), ":", "", false, true), "26:05"},
        {hhmm(Span(26, 5, 0), ":", "", false, true), "2:05"},
        {d_or_hhmmss_or_mmss(Span(0, 2, 3), "d", ":", ":", "", false, false, true), "2:03"},
        {MergeFormat(March5()), "05/03/2024"},
        {MergeFormat(March5(), {March5()}), "05→05/03/2024"},
        {MergeFormat(March5(8), {{2024, 3, 7, 8}}), "05→07/03/2024 08h"},
        {MergeFormat(March5(8, 30), {{2025, 3, 5, 8, 30}}), "05/03/2024→2025 08:30m"},
        {MergeFormat(March5(8, 30), {March5(10, 30)}), "05/03/2024 8→10h:30m"},
        {MergeFormat(March5(8), {March5(8, 45)}), "05/03/2024 08h0→45m"},
        {MergeFormat(March5(), {{2024, 4, 6}}), "05/03/2024→06/04/2024"},
        {MergeFormat2(March5(8, 30), {March5(8, 45)}), "05/03/2024 08:30→45:00"},
        {MergeFormat2(March5(), {{2024, 4, 6}}), "05/03/2024-00:00:00→06/04/2024-00:00:00"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST_F(DateTimeUtilsTest, GivesEachDayItsSuffix)
{
    std::string suffixes;
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3.
    for (const int day : {1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 31})
        suffixes += th({2024, 3, day}) + " ";
    EXPECT_EQ(suffixes, "st nd rd th th th th st nd rd st ");
}

TEST_F(DateTimeUtilsTest, EditsAndComparesMoments)
{
    // The timestamp is 08:30:15 UTC on that day; the quarter second shows whether an edit keeps
    // fractions.
    const DateTime moment = FromUtcTimestampToUtc(1'709'627'415).AddSeconds(0.25);
    EXPECT_EQ(NewHour(NewDay(moment, 9), 1).ToString("dd HH:mm:ss.fff"), "09 01:30:15.250");
    EXPECT_TRUE(IsUtc(NewYear(moment, 2000)));
    // April has 30 days, and the day is refused rather than carried into May.
    EXPECT_THROW(NewDay({2024, 4, 1}, 31), std::out_of_range);
    // The first comparison overlooks the quarter second, the second one notices it.
    EXPECT_TRUE(IsDateTime(moment, March5(8, 30, 15)) && IsNotSameDateTime(moment, March5(8, 30, 15)));
    EXPECT_TRUE(IsBetween(March5(), March5(1), March5()) && !IsBetween(March5(1), March5(), March5(1)));
    EXPECT_TRUE(IsSameLocalDay(March5(), {2024, 4, 5}));

    // Half a second before the epoch tells the two roundings apart: one cuts towards zero and
    // gives 0, the other rounds down to -1.
    const DateTime justBefore1970 = DateTime::UnixEpoch().AddSeconds(-0.5);
    EXPECT_EQ(ToTimestamp(justBefore1970), 0);
    EXPECT_EQ(ToUtcTimestamp(justBefore1970), -1);
    EXPECT_EQ(ToTimestamp(FromTimestamp(1.9)), 1);
    EXPECT_THROW(FromTimestamp(1e18), std::out_of_range);
}

} // namespace
} // namespace quorvel::CustomUtils
