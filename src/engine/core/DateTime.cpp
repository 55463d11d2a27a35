/*
 * Calendar arithmetic on a single count of ticks. The DateTime constructor checks its fields and
 * folds them into that count, and the getters split it again, the date through std::chrono and the
 * clock through TimeOfDay. Adding a span ends in FromTicks, whose range check keeps a sum from
 * leaving the calendar.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace quorvel {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t TicksPerMillisecond = TimeSpan::TicksPerSecond / 1000;
constexpr std::int64_t TicksPerMinute = TimeSpan::TicksPerSecond * 60;
constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

constexpr int LastYear = 9999;
constexpr chrono::sys_days FirstDay = chrono::year{1} / 1 / 1;

constexpr std::int64_t TicksAtMidnight(int year, int month, int day)
{
    return (chrono::sys_days{chrono::year{year} / month / day} - FirstDay).count() * TicksPerDay;
}

// The last tick before year 10000 begins.
constexpr std::int64_t MaxTicks = TicksAtMidnight(LastYear + 1, 1, 1) - 1;

chrono::year_month_day CalendarDay(std::int64_t ticks)
{
    // A moment's ticks are never negative, so the division always rounds down to the day's
    // midnight.
    return FirstDay + chrono::days{ticks / TicksPerDay};
}

void RequireWithin(std::int64_t value, std::int64_t min, std::int64_t max)
{
    if (value < min || value > max)
        throw std::out_of_range("There is no such date or time.");
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    const double ticks = seconds * TicksPerSecond;
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(std::abs(ticks) < 0x1p63))
        throw std::out_of_range("The span of time is too long.");
    // Whole seconds are scaled as integers: beyond 28 years a double no longer holds every tick.
    double whole = 0;
    // 1.5 seconds split into 1 and 0.5, which give 10,000,000 and 5,000,000 ticks. Both parts
    // carry the sign of the span, so negative spans add up as well.
    const double fraction = std::modf(seconds, &whole);
    return {static_cast<std::int64_t>(whole) * TicksPerSecond + std::llrint(fraction * TicksPerSecond)};
}

int TimeSpan::Days() const
{
    return static_cast<int>(Ticks / TicksPerDay);
}

// The remainder keeps the sign: -26 hours are -1 day and -2 hours. The smaller components behave
// alike.
int TimeSpan::Hours() const
{
    return static_cast<int>(Ticks / TicksPerHour % 24);
}

int TimeSpan::Minutes() const
{
    return static_cast<int>(Ticks / TicksPerMinute % 60);
}

int TimeSpan::Seconds() const
{
    return static_cast<int>(Ticks / TicksPerSecond % 60);
}

int TimeSpan::Milliseconds() const
{
    return static_cast<int>(Ticks / TicksPerMillisecond % 1000);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind(kind)
{
    // DaysInMonth throws on a bad year or month, so this line checks all three parts of the date.
    RequireWithin(day, 1, DaysInMonth(year, month));
    RequireWithin(hour, 0, 23);
    RequireWithin(minute, 0, 59);
    RequireWithin(second, 0, 59);
    ticks = TicksAtMidnight(year, month, day) + hour * TicksPerHour + minute * TicksPerMinute +
            second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind)
{
    RequireWithin(ticks, 0, MaxTicks);
    DateTime moment;
    moment.ticks = ticks;
    moment.kind = kind;
    return moment;
}

DateTime DateTime::UnixEpoch()
{
    return {1970, 1, 1, 0, 0, 0, DateTimeKind::Utc};
}

DateTime DateTime::MaxValue()
{
    return FromTicks(MaxTicks);
}

int DateTime::DaysInMonth(int year, int month)
{
    RequireWithin(year, 1, LastYear);
    RequireWithin(month, 1, 12);
    // `last` knows leap years: February has 29 days in 2024 and 28 in 2023.
    return static_cast<int>(unsigned{(chrono::year{year} / month / chrono::last).day()});
}

int DateTime::Year() const
{
    return int{CalendarDay(ticks).year()};
}

int DateTime::Month() const
{
    return static_cast<int>(unsigned{CalendarDay(ticks).month()});
}

int DateTime::Day() const
{
    return static_cast<int>(unsigned{CalendarDay(ticks).day()});
}

int DateTime::Hour() const
{
    return TimeOfDay().Hours();
}

int DateTime::Minute() const
{
    return TimeOfDay().Minutes();
}

int DateTime::Second() const
{
    return TimeOfDay().Seconds();
}

int DateTime::DayOfYear() const
{
    // Any time on January 1 is 0 whole days after its midnight, hence the 1 added.
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

int DateTime::DayOfWeek() const
{
    return static_cast<int>(chrono::weekday{CalendarDay(ticks)}.c_encoding());
}

DateTime DateTime::Date() const
{
    return *this - TimeOfDay();
}

TimeSpan DateTime::TimeOfDay() const
{
    return {ticks % TicksPerDay};
}

DateTime DateTime::AddMonths(int months) const
{
    // Counts months with January as 0, so that division gives the year and the remainder the
    // month. 2024-01-31 plus 1 month is 24289, which is year 2024 and month 2, and day 31 becomes
    // 29. A result before year 1 throws in DaysInMonth.
    const std::int64_t total = std::int64_t{Year()} * 12 + Month() - 1 + months;
    const auto year = static_cast<int>(total / 12);
    const auto month = static_cast<int>(total % 12) + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), 0, 0, 0, kind) + TimeOfDay();
}

DateTime DateTime::operator+(TimeSpan span) const
{
    // Bounding the span first keeps the sum below within 64 bits, so FromTicks sees a true value
    // and not an overflow.
    RequireWithin(span.Ticks, -MaxTicks, MaxTicks);
    return FromTicks(ticks + span.Ticks, kind);
}

} // namespace quorvel
