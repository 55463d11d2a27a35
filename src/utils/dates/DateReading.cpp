/*
 * Reads dates and times from text, either by splitting at the separator found in the text or by
 * cutting at fixed positions. Separated decides between the two: three pieces are used as they
 * are, and otherwise the caller falls back to ByPosition. The throwing readers do the work, and
 * the variants with a default, a flag or a zero result wrap them in Attempt. ToDateTime and its
 * relatives take another path, through DateTime::Parse, which reports failure with an empty
 * optional.
 */
#include "utils/dates/DateReading.h"

#include "engine/core/Time.h"
#include "utils/dates/DateMath.h"
#include "utils/text/StringUtils.h"

#include <array>

namespace quorvel::CustomUtils::DateTimeUtils {
namespace {

using namespace StringUtils;
using Numbers = std::array<int, 3>;

// The separator is taken from the text itself, so "2024/3/5" and "2024.3.5" give the same three
// pieces.
std::vector<std::string> Pieces(std::string_view text)
{
    return Split(text, GetNonNumerialText(text));
}

std::optional<Numbers> Separated(std::string_view text)
{
    const auto pieces = Pieces(text);
    if (pieces.size() != 3)
        return std::nullopt;
    return Numbers{ToInt(pieces[0]), ToInt(pieces[1]), ToInt(pieces[2])};
}

/// So many digits, then two, then the rest.
Numbers ByPosition(std::string_view text, int firstWidth)
{
    // With a first width of 4, "20240305" gives 2024, 3 and 5; with 2, "05032024" gives 5, 3 and
    // 2024.
    return {ToInt(Left(text, firstWidth)), ToInt(Mid(text, firstWidth, 2)), ToInt(Mid(text, firstWidth + 2))};
}

int FullYear(int year)
{
    return year < 1000 ? year + 2000 : year;
}

DateTime YearFirst(std::string_view text, int yearWidth, int century)
{
    const auto separated = Separated(text);
    const auto [year, month, day] = separated ? *separated : ByPosition(text, yearWidth);
    // Only a year cut by position gets the century. A separated one goes through FullYear, so to
    // From_yymmdd both "24/3/5" and "2024/3/5" mean 2024.
    return {separated ? FullYear(year) : year + century, month, day};
}

TimeSpan SpanOf(Numbers time)
{
    // The fields are summed without a range check, so 1 hour and 90 minutes make 9000 seconds, or
    // 2:30.
    return TimeSpan::FromSeconds(time[0] * 3600.0 + time[1] * 60.0 + time[2]);
}

TimeSpan ReadTimeOfDay(std::string_view text)
{
    const auto pieces = Pieces(text);
    if (pieces.size() == 2)
        return From_hhmm(text);
    if (pieces.size() == 3)
        return From_hhmmss(text);
    // Three characters or more are cut by position, so "083015" is 8:30:15, while "8" is an hour
    // with the other fields zero. "0830" is cut the same way and leaves nothing for the seconds.
    return SpanOf(Length(pieces[0]) >= 3 ? ByPosition(pieces[0], 2) : Numbers{ToInt(pieces[0])});
}

} // namespace

DateTime From_yyyymmdd(std::string_view text)
{
    return YearFirst(text, 4, 0);
}

DateTime From_yymmdd(std::string_view text)
{
    return YearFirst(text, 2, 2000);
}

DateTime From_ddmmyyyy(std::string_view text)
{
    const auto separated = Separated(text);
    const auto [day, month, year] = separated ? *separated : ByPosition(text, 2);
    return {separated ? FullYear(year) : year, month, day};
}

DateTime From_yyyymmddhhmmss(std::string_view text)
{
    // The date must use another separator than "-", or its own pieces would be taken for the time.
    const auto parts = Split(text, "-");
    const DateTime date = From_yyyymmdd(parts[0]);
    return parts.size() == 1 ? date : NewTime(date, TryParse_hhmmss_or_hhmm_or_hh(parts[1]));
}

TimeSpan From_hhmmss(std::string_view text)
{
    const auto separated = Separated(text);
    return SpanOf(separated ? *separated : ByPosition(text, 2));
}

TimeSpan From_hhmm(std::string_view text)
{
    auto pieces = Pieces(text);
    // Without two pieces, the first two characters are the hour and the rest the minute, so "0830"
    // works here.
    if (pieces.size() != 2)
        pieces = {Left(text, 2), Mid(text, 2)};
    return SpanOf({ToInt(pieces[0]), ToInt(pieces[1])});
}

DateTime From_yyyymmdd(std::string_view text, DateTime defaultTime)
{
    return Attempt([&] { return From_yyyymmdd(text); }).value_or(defaultTime);
}

DateTime From_ddmmyyyy(std::string_view text, DateTime defaultTime)
{
    return Attempt([&] { return From_ddmmyyyy(text); }).value_or(defaultTime);
}

bool CanParse_yyyymmdd(std::string_view text, DateTime& date)
{
    // The lambda picks the overload with one argument; the bare name would be ambiguous as a
    // std::function. From_yyyymmddhhmmss has no overloads and is passed directly below.
    const auto parse = [](std::string_view all) { return From_yyyymmdd(all); };
    return canParse_someFormat(text, parse, date);
}

bool CanParse_ddmmyyyy(std::string_view text, DateTime& date)
{
    const auto parse = [](std::string_view all) { return From_ddmmyyyy(all); };
    return canParse_someFormat(text, parse, date);
}

bool CanParse_yyyymmddhhmmss(std::string_view text, DateTime& date)
{
    return canParse_someFormat(text, From_yyyymmddhhmmss, date);
}

bool canParse_someFormat(std::string_view text, const std::function<DateTime(std::string_view)>& parse, DateTime& date)
{
    const auto parsed = text.empty() ? std::nullopt : Attempt([&] { return parse(text); });
    // The output is assigned on failure too, so the caller's earlier value never survives.
    date = parsed ? *parsed : Time::Now();
    return parsed.has_value();
}

TimeSpan TryParse_hhmmss_or_hhmm_or_hh(std::string_view text)
{
    return Attempt([&] { return ReadTimeOfDay(text); }).value_or(TimeSpan{});
}

TimeSpan TryParse_hhmm(std::string_view text)
{
    return Attempt([&] { return From_hhmm(text); }).value_or(TimeSpan{});
}

DateTime From_year_And_dayOfYear(int year, int dayOfYear)
{
    // Day 1 is 1 January, hence the minus one: day 60 is 29 February in 2024 and 1 March in 2023.
    // A day past the year's end runs on into the next year.
    return Attempt([&] { return DateTime(year, 1, 1).AddDays(dayOfYear - 1.0); }).value_or(DateTime{});
}

DateTime ToDateTime(std::string_view text)
{
    // A failure looks the same as a text that holds the default date; CanParseToDateTime tells
    // them apart.
    return DateTime::Parse(text).value_or(DateTime{});
}

DateTime TryParse(std::string_view text)
{
    return ToDateTime(text);
}

DateTime TryParseMinValue(std::string_view text)
{
    return ToDateTime(text);
}

bool CanParseToDateTime(std::string_view text, DateTime& dateTime)
{
    const auto parsed = DateTime::Parse(text);
    dateTime = parsed.value_or(DateTime{});
    return parsed.has_value();
}

} // namespace quorvel::CustomUtils::DateTimeUtils
