/*
 * Compares, edits and converts dates, with the edits built on two steps: the seven-field rebuild
 * in NewTime and the remainder cut in Trim. A change of year, month or day goes through OnDay,
 * which makes the new day and then has NewTime put the old clock reading back. Comparisons that
 * ignore small fractions trim both sides first, so equality means the same second or millisecond,
 * not a small distance. The Local comparisons convert both dates before they look at a field.
 * Nothing is stored between calls, and arguments are taken by value, so a caller must use the
 * returned date.
 */
#include "utils/dates/DateMath.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quorvel::CustomUtils::DateTimeUtils {
namespace {

constexpr TimeSpan Millisecond{TimeSpan::TicksPerSecond / 1000};

// Builds midnight of the wanted day in the date's kind, then copies the clock reading over through
// NewTime. That copy stops at milliseconds, so finer ticks are lost. The day is not clamped to the
// month: 31 January moved to February throws instead of giving the 29th.
DateTime OnDay(DateTime date, int year, int month, int day)
{
    return NewTime(DateTime(year, month, day, 0, 0, 0, date.Kind()), date);
}

} // namespace

bool IsSameKind(DateTime date, DateTime other)
{
    return date.Kind() == other.Kind();
}

bool IsUtc(DateTime date)
{
    return date.Kind() == DateTimeKind::Utc;
}

bool IsLocal(DateTime date)
{
    return date.Kind() == DateTimeKind::Local;
}

bool IsUnspecified(DateTime date)
{
    return date.Kind() == DateTimeKind::Unspecified;
}

bool IsSameDate(DateTime date, DateTime other)
{
    return date.Date() == other.Date();
}

bool IsNotSameDate(DateTime date, DateTime other)
{
    return !IsSameDate(date, other);
}

bool IsTime(DateTime date, DateTime other)
{
    return TrimToSeconds(date).TimeOfDay() == TrimToSeconds(other).TimeOfDay();
}

bool IsDateTime(DateTime date, DateTime other)
{
    return TrimToSeconds(date) == TrimToSeconds(other);
}

bool IsSameDateTime(DateTime date, DateTime other)
{
    // Both sides are cut down, not rounded: 10.0004 s and 10.0006 s match, while 10.9999 s and
    // 11.0001 s do not, though they lie closer together.
    return Trim(date, Millisecond.Ticks) == Trim(other, Millisecond.Ticks);
}

bool IsNotSameDateTime(DateTime date, DateTime other)
{
    return !IsSameDateTime(date, other);
}

bool IsTimeNotAtZero(DateTime date)
{
    // Only the clock reading of the default date counts here, and IsTime drops fractions, so half
    // a second past midnight is still at zero.
    return !IsTime(date, {});
}

bool IsSameLocalDay(DateTime date, DateTime other)
{
    return Time::ToLocal(date).Day() == Time::ToLocal(other).Day();
}

bool IsNotSameLocalDay(DateTime date, DateTime other)
{
    return !IsSameLocalDay(date, other);
}

bool IsSameLocalMonth(DateTime date, DateTime other)
{
    return Time::ToLocal(date).Month() == Time::ToLocal(other).Month();
}

bool IsNotSameLocalMonth(DateTime date, DateTime other)
{
    return !IsSameLocalMonth(date, other);
}

bool IsSameLocalDate(DateTime date, DateTime other)
{
    return IsSameDate(Time::ToLocal(date), Time::ToLocal(other));
}

bool IsSoonerThan(DateTime date, DateTime other)
{
    return date < other;
}

bool IsLaterThan(DateTime date, DateTime other)
{
    return date > other;
}

bool IsSoonerOrEqual(DateTime date, DateTime other)
{
    return date <= other;
}

bool IsLaterOrEqual(DateTime date, DateTime other)
{
    return date >= other;
}

bool IsDaySoonerThan(DateTime date, DateTime other)
{
    return date.Date() < other.Date();
}

bool IsBetween(DateTime date, DateTime dateA, DateTime dateB)
{
    // The minimum and maximum put the bounds in order. Equal bounds make an empty range, so the
    // answer is then false even for the bound itself.
    return date >= std::min(dateA, dateB) && date < std::max(dateA, dateB);
}

DateTime NewYear(DateTime date, int year)
{
    return OnDay(date, year, date.Month(), date.Day());
}

DateTime NewMonth(DateTime date, int month)
{
    return OnDay(date, date.Year(), month, date.Day());
}

DateTime NewDay(DateTime date, int day)
{
    return OnDay(date, date.Year(), date.Month(), day);
}

DateTime NewHour(DateTime date, int hour)
{
    return NewTime(date, hour, date.Minute(), date.Second(), date.TimeOfDay().Milliseconds());
}

DateTime NewSecond(DateTime date, int second)
{
    return NewTime(date, date.Hour(), date.Minute(), second, date.TimeOfDay().Milliseconds());
}

DateTime NewTime(DateTime date, int hour, int minute, int second, int millisecond)
{
    // The millisecond is added as a span after the date is built, so the constructor can't check
    // it. Without this test, 1000 would quietly move the result into the next second.
    if (millisecond < 0 || millisecond > 999)
        throw std::out_of_range("There is no such millisecond.");
    return DateTime(date.Year(), date.Month(), date.Day(), hour, minute, second, date.Kind()) +
           TimeSpan::FromMilliseconds(millisecond);
}

DateTime NewTime(DateTime date, TimeSpan time)
{
    // Reads the span's parts, not its total: 26 hours set the clock to 02:00 on the same day.
    return NewTime(date, time.Hours(), time.Minutes(), time.Seconds(), time.Milliseconds());
}

DateTime NewTime(DateTime date, DateTime time)
{
    return NewTime(date, time.TimeOfDay());
}

DateTime ToZeroTime(DateTime date)
{
    return date.Date();
}

DateTime DateWithoutTime(DateTime date)
{
    return date.Date();
}

DateTime Trim(DateTime date, std::int64_t roundTicks)
{
    // Zero would be a division by zero in the remainder below.
    if (roundTicks <= 0)
        throw std::out_of_range("A date can only be trimmed to a positive number of ticks.");
    // Taking off the remainder leaves the multiple at or below the date: 1234 ticks trimmed to 100
    // lose 34 and become 1200.
    return date - TimeSpan{date.Ticks() % roundTicks};
}

DateTime TrimToSeconds(DateTime date)
{
    return Trim(date, TimeSpan::TicksPerSecond);
}

DateTime TrimToDays(DateTime date)
{
    return date.Date();
}

int GetNDayOfMonth(int year, int month)
{
    return DateTime::DaysInMonth(year, month);
}

int GetNDayOfMonth(DateTime date)
{
    return GetNDayOfMonth(date.Year(), date.Month());
}

TimeSpan DistanceToOtherDate(DateTime date, DateTime other)
{
    return other - date;
}

int ToTimestamp(DateTime date)
{
    // The division drops the fraction towards zero, so a date 1.5 seconds before 1970 gives -1.
    return static_cast<int>((date - DateTime::UnixEpoch()).Ticks / TimeSpan::TicksPerSecond);
}

DateTime FromTimestamp(double epoch)
{
    return DateTime::FromTicks(DateTime::UnixEpoch().AddSeconds(std::trunc(epoch)).Ticks());
}

int ToUtcTimestamp(DateTime date)
{
    // Trimming first rounds down to the earlier second, which matters before 1970: half a second
    // before it gives -1 here, where ToTimestamp alone would give 0. The conversion to UTC has to
    // come before the subtraction, which looks at the clock reading only.
    return ToTimestamp(TrimToSeconds(Time::ToUtc(date)));
}

DateTime FromUtcTimestampToUtc(std::int64_t epoch)
{
    return DateTime::UnixEpoch().AddSeconds(static_cast<double>(epoch));
}

DateTime FromUtcTimestampToLocal(std::int64_t epoch)
{
    return Time::ToLocal(FromUtcTimestampToUtc(epoch));
}

} // namespace quorvel::CustomUtils::DateTimeUtils
