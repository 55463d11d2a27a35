/*
 * Reads single fields of a JSON object with a fallback in place of an error, and turns dates into
 * text and back. Only ReadDate lets its caller see that a text did not read. WriteDate and DateId
 * choose the time part by the same rule and differ in their separators, so a change to one usually
 * belongs in the other.
 */
#include "utils/timeline/TimelineDates.h"

#include "utils/dates/DateTimeUtils.h"

#include <fmt/format.h>

namespace quorvel::CustomUtils::TimelineConfigV2 {

bool ReadBool(const Json& object, std::string_view key)
{
    return object[key].AsBool().value_or(false);
}

int ReadInt(const Json& object, std::string_view key)
{
    const Json& value = object[key];
    // A whole number outside the range of an int is not taken here and goes on to the test below.
    if (const auto whole = value.AsInteger(); whole && *whole >= INT32_MIN && *whole <= INT32_MAX)
        return int(*whole);
    // The range is tested before the cast, which would be undefined outside it. 2.9 is cut to 2,
    // and not-a-number fails both comparisons and ends as 0.
    if (const auto real = value.AsReal(); real && *real >= INT32_MIN && *real <= INT32_MAX)
        return int(*real);
    return 0;
}

std::string ReadText(const Json& object, std::string_view key)
{
    const std::string* text = object[key].AsText();
    return text ? *text : std::string();
}

std::optional<DateTime> ReadDate(std::string_view text)
{
    try {
        return DateTimeUtils::From_yyyymmddhhmmss(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TimeSpan ReadStartTime(std::string_view text)
{
    const TimeSpan span = DateTimeUtils::TryParse_hhmm(text);
    // Only the time of day counts: 25:00 is 01:00.
    return TimeSpan::FromSeconds(double(span.Hours() * 3600 + span.Minutes() * 60));
}

std::string WriteDate(DateTime date)
{
    std::string text = fmt::format("{:04}/{:02}/{:02}", date.Year(), date.Month(), date.Day());
    // Seconds are tested first, so five seconds past midnight still gives "-00:00:05". 09:05:00
    // gives "-09:05".
    if (date.Second() != 0)
        text += fmt::format("-{:02}:{:02}:{:02}", date.Hour(), date.Minute(), date.Second());
    else if (date.Hour() != 0 || date.Minute() != 0)
        text += fmt::format("-{:02}:{:02}", date.Hour(), date.Minute());
    return text;
}

std::string DateId(DateTime date)
{
    std::string text = fmt::format("{:04}{:02}{:02}", date.Year(), date.Month(), date.Day());
    if (date.Second() != 0)
        text += fmt::format("-{:02}{:02}{:02}", date.Hour(), date.Minute(), date.Second());
    else if (date.Hour() != 0 || date.Minute() != 0)
        text += fmt::format("-{:02}{:02}", date.Hour(), date.Minute());
    return text;
}

} // namespace quorvel::CustomUtils::TimelineConfigV2
