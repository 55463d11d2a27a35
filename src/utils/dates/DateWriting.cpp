/*
 * Writes dates as text, from single fields up to whole date and time layouts. The small field
 * writers wrap one pattern each, and the larger ones join their results with separators chosen by
 * the caller. The shortening layouts test fields for zero from the smallest upwards, so a part is
 * left out only when nothing after it needs it. No layout converts the time zone except
 * FullLogFormat.
 */
#include "utils/dates/DateWriting.h"

#include "engine/core/Time.h"
#include "utils/dates/DateMath.h"

#include <fmt/format.h>

namespace quorvel::CustomUtils::DateTimeUtils {
namespace {

// The numbered placeholders let one middle text stand in both gaps: "/" with 2024, 03 and 05 gives
// "2024/03/05".
std::string Join(std::string_view middle, std::string_view a, std::string_view b, std::string_view c)
{
    return fmt::format("{1}{0}{2}{0}{3}", middle, a, b, c);
}

} // namespace

std::string yyyy(DateTime date)
{
    return date.ToString("yyyy");
}

std::string yy(DateTime date)
{
    return date.ToString("yy");
}

// Case matters in these patterns: capital MM is the month, small mm the minute.
std::string MM(DateTime date)
{
    return date.ToString("MM");
}

std::string dd(DateTime date)
{
    return date.ToString("dd");
}

std::string h(DateTime date)
{
    return date.ToString("H");
}

std::string m(DateTime date)
{
    return date.ToString("m");
}

std::string s(DateTime date)
{
    return date.ToString("s");
}

std::string hh(DateTime date, bool addZero)
{
    return date.ToString(addZero ? "HH" : "H");
}

std::string mm(DateTime date, bool addZero)
{
    return date.ToString(addZero ? "mm" : "m");
}

std::string ss(DateTime date, bool addZero)
{
    return date.ToString(addZero ? "ss" : "s");
}

std::string millis(DateTime date, bool addZero)
{
    // The width is itself an argument: 7 milliseconds give "007" at width 3 and "7" at width 1.
    // The width is a minimum, so 125 is written in full either way.
    return fmt::format("{:0{}}", date.TimeOfDay().Milliseconds(), addZero ? 3 : 1);
}

std::string hhmmss(DateTime date, std::string_view afterHh, std::optional<std::string_view> afterMm,
                   std::string_view afterSs, bool addZero)
{
    // An absent separator and an empty one differ here: leaving out afterMm repeats afterHh, while
    // passing an empty text puts nothing between minute and second.
    return fmt::format("{}{}{}{}{}{}", hh(date, addZero), afterHh, mm(date, addZero), afterMm.value_or(afterHh),
                       ss(date, addZero), afterSs);
}

std::string yyyymmdd(DateTime date, std::string_view midDate)
{
    return Join(midDate, yyyy(date), MM(date), dd(date));
}

std::string yymmdd(DateTime date, std::string_view midDate)
{
    return Join(midDate, yy(date), MM(date), dd(date));
}

std::string ddmmyyyy(DateTime date, std::string_view midDate)
{
    return Join(midDate, dd(date), MM(date), yyyy(date));
}

std::string yyyymmddhhmmss(DateTime date, bool tryShorten)
{
    return yyyymmddhhmmss(date, "/", "-", ":", tryShorten);
}

std::string yyyymmddhhmmss(DateTime date, std::string_view midDate, std::string_view midDateAndTime,
                           std::string_view midTime, bool tryShorten)
{
    // Passing true on lets the shorter form shrink once more: 08:30:00 ends as "2024/03/05-08:30",
    // and 00:00:00 as "2024/03/05". At 00:00:15 the second blocks both steps and the full time is
    // written.
    if (tryShorten && date.Second() == 0)
        return yyyymmddhhmm(date, midDate, midDateAndTime, midTime, true);
    return yyyymmdd(date, midDate).append(midDateAndTime) + hhmmss(date, midTime);
}

std::string yyyymmddhhmm(DateTime date, bool tryShorten)
{
    return yyyymmddhhmm(date, "/", "-", ":", tryShorten);
}

std::string yyyymmddhhmm(DateTime date, std::string_view midDate, std::string_view midDateAndTime,
                         std::string_view midTime, bool tryShorten)
{
    // This layout has no place for seconds, so they play no part in the test.
    if (tryShorten && date.Hour() == 0 && date.Minute() == 0)
        return yyyymmdd(date, midDate);
    return yyyymmdd(date, midDate).append(midDateAndTime) + hh(date).append(midTime) + mm(date);
}

std::string FullDayFormat(DateTime date)
{
    return date.ToString("dd/MM/yyyy-HH:mm:ss");
}

std::string SimplifyFormat(DateTime date)
{
    const std::string day = ddmmyyyy(date, "/");
    // The order of the tests matters. A second that is not zero needs the minute beside it even
    // when that is zero, so 08:00:15 gives "_08:00:15"; only after that may the minute, and then
    // the hour, decide.
    if (date.Second() != 0)
        return day + date.ToString("_HH:mm:ss");
    if (date.Minute() != 0)
        return day + date.ToString("_HH:mm");
    return date.Hour() != 0 ? day + "_" + hh(date) + "h" : day;
}

std::string NormalFormat(DateTime date)
{
    return SimplifyFormat(date);
}

std::string FileNameFormat(DateTime date)
{
    // Underscores throughout, since a slash separates folders and Windows allows no colon in a
    // file name.
    return date.ToString("yyyy_MM_dd_HH_mm_ss");
}

std::string FullLogFormat(DateTime date)
{
    // An unspecified kind leaves before the conversions, which need to know what the clock reading
    // refers to. Past this point a date that is not UTC must be local.
    if (IsUnspecified(date))
        return SimplifyFormat(date) + " - Unspecified";
    return fmt::format("{} - {} - Local: {}, Utc: {}", SimplifyFormat(date), IsUtc(date) ? "Utc" : "Local",
                       SimplifyFormat(Time::ToLocal(date)), SimplifyFormat(Time::ToUtc(date)));
}

std::string DateTimeToString(DateTime date)
{
    return date.ToString();
}

std::string th(DateTime date)
{
    switch (date.Day()) {
    case 1:
    case 21:
    case 31: return "st";
    case 2:
    case 22: return "nd";
    case 3:
    case 23: return "rd";
    // 11, 12 and 13 land here along with the rest, so they get "th" although they end in 1, 2 and
    // 3.
    default: return "th";
    }
}

std::string MonthString(DateTime date)
{
    return date.ToString("MMMM");
}

std::string DayOfWeekString(DateTime date)
{
    return date.ToString("dddd");
}

std::string DayOfWeek3(DateTime date)
{
    return date.ToString("ddd");
}

} // namespace quorvel::CustomUtils::DateTimeUtils
