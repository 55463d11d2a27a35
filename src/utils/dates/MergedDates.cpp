/*
 * Writes one date and a list of others as a single text, listing only the field in which they
 * differ. Differences turns a comparison into a set of bits, and both the predicates and the
 * merging are built on it. MergeFormat needs each other date to differ from the first in the same
 * single field, while MergeFormat2 looks at the union of all differences. When the dates are too
 * far apart for that, both fall back to Listed, which writes each date in full.
 */
#include "utils/dates/MergedDates.h"

#include "utils/dates/DateWriting.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

namespace quorvel::CustomUtils::DateTimeUtils {
namespace {

constexpr std::string_view Arrow = "→";

// Each comparison is 0 or 1 and is multiplied by its field's bit. 5 March 08:30 against 7 March
// 09:30 of the same year gives Days and Hours, 4 + 8 = 12.
unsigned Differences(DateTime a, DateTime b)
{
    return (a.Year() != b.Year()) * Years | (a.Month() != b.Month()) * Months | (a.Day() != b.Day()) * Days |
           (a.Hour() != b.Hour()) * Hours | (a.Minute() != b.Minute()) * Minutes | (a.Second() != b.Second()) * Seconds;
}

// The union over all others, always measured from the first date. An empty list gives NoField.
unsigned Differences(DateTime date, const Dates& others)
{
    unsigned fields = NoField;
    for (const DateTime other : others)
        fields |= Differences(date, other);
    return fields;
}

std::string Listed(DateTime date, const Dates& others, const std::function<std::string(DateTime)>& write,
                   std::string_view middle)
{
    std::string text = write(date);
    for (const DateTime other : others)
        text.append(middle).append(write(other));
    return text;
}

auto Pattern(std::string_view pattern)
{
    // The lambda keeps a view, not a copy, so the pattern's characters must outlive it. The
    // callers here pass string literals.
    return [pattern](DateTime date) { return date.ToString(pattern); };
}

} // namespace

std::string MergeFormat(DateTime date, const Dates& others)
{
    return MergeFormat(date, Arrow, others);
}

std::string MergeFormat(DateTime date, std::string_view middle, const Dates& others)
{
    const auto list = [&](std::string_view field) { return Listed(date, others, Pattern(field), middle); };
    // Taken from the first date alone, which is enough for the three branches that use it: there,
    // all dates share the clock reading.
    const std::string time = tryTime(date, ":", " ");
    // An empty list passes this test, as nothing contradicts it. A lone date is therefore written
    // here, and its list is just its own year.
    if (isDifferentOnlyYear(date, others))
        return date.ToString("dd/MM/") + list("yyyy") + time;
    if (isDifferentOnlyMonth(date, others))
        return date.ToString("dd/") + list("MM") + date.ToString("/yyyy") + time;
    // Equal dates are listed by day, so two of them give "05→05/03/2024".
    if (isDifferentOnlyDay(date, others) || isSameYMDHMS(date, others))
        return list("dd") + date.ToString("/MM/yyyy") + time;

    const std::string day = ddmmyyyy(date, "/") + " ";
    if (isDifferentOnlyHour(date, others))
        return day + list("H") + "h" + tryMmss(date, ":", "m");
    // With 08:30:15 and 08:45:15 this gives "05/03/2024 08h30→45m15s".
    if (isDifferentOnlyMinute(date, others))
        return day + hh(date) + "h" + list("m") + "m" + trySs(date, "", "s");
    if (isDifferentOnlySecond(date, others))
        return day + date.ToString("HH:mm:") + list("s");
    // Also reached when the others differ in different fields, or when one equals the first date
    // and another does not.
    return Listed(date, others, SimplifyFormat, middle);
}

std::string MergeFormat2(DateTime date, const Dates& others)
{
    return MergeFormat2(date, Arrow, others);
}

std::string MergeFormat2(DateTime date, std::string_view middle, const Dates& others)
{
    // One differing field at most may go on to the merged layout; with two, separate lists would
    // no longer show which values belong together. An other date equal to the first is no obstacle
    // here.
    if (std::popcount(Differences(date, others)) > 1)
        return Listed(date, others, FullDayFormat, middle);
    const auto merge = [&](std::string_view field) { return mergeMini(date, others, Pattern(field), middle); };
    return fmt::format("{}/{}/{} {}:{}:{}", merge("dd"), merge("MM"), merge("yyyy"), merge("HH"), merge("mm"),
                       merge("ss"));
}

std::string mergeMini(DateTime date, const Dates& others, const std::function<std::string(DateTime)>& getMini,
                      std::string_view middle)
{
    const std::string own = getMini(date);
    // Agreement is judged on the written texts, so dates that differ only in what getMini leaves
    // out count as equal.
    const bool allAgree = std::ranges::all_of(others, [&](DateTime other) { return getMini(other) == own; });
    return allAgree ? own : Listed(date, others, getMini, middle);
}

std::string tryMm(DateTime date, std::string_view mid)
{
    return date.Minute() != 0 ? fmt::format("{}{}", mid, mm(date)) : "";
}

std::string trySs(DateTime date, std::string_view mid, std::string_view after)
{
    return date.Second() != 0 ? fmt::format("{}{}{}", mid, ss(date), after) : "";
}

std::string tryMmss(DateTime date, std::string_view mid, std::string_view afterMm)
{
    // A second forces the minute to be written even at zero, as in ":00:15", and afterMm is then
    // not used. Without a second, 30 minutes give ":30m".
    if (date.Second() != 0)
        return fmt::format("{0}{1}{0}{2}", mid, mm(date), ss(date));
    return date.Minute() != 0 ? tryMm(date, mid).append(afterMm) : "";
}

std::string tryTime(DateTime date, std::string_view midTime, std::string_view space)
{
    const std::string rest = tryMmss(date, midTime, "m");
    // Midnight gives nothing at all, not even the space. Otherwise 08:00 gives "08h", 08:30 gives
    // "08:30m" and 00:00:15 gives "00:00:15", each after the space.
    if (rest.empty() && date.Hour() == 0)
        return {};
    return fmt::format("{}{}{}", space, hh(date), rest.empty() ? "h" : rest);
}

bool DiffersExactlyIn::operator()(DateTime date, DateTime other) const
{
    return Differences(date, other) == Wanted;
}

bool DiffersExactlyIn::operator()(DateTime date, const Dates& others) const
{
    // The std::function's signature selects the overload for two dates, so this does not call
    // itself.
    return isDifferentOnlyParams(date, others, *this);
}

bool SomeDifferIn::operator()(DateTime date, const Dates& others) const
{
    // An empty list is false here, but true for DiffersExactlyIn.
    return (Differences(date, others) & Wanted) != 0;
}

bool isDifferentOnlyParams(DateTime date, const Dates& others, const std::function<bool(DateTime, DateTime)>& comparer)
{
    return std::ranges::all_of(others, [&](DateTime other) { return comparer(date, other); });
}

} // namespace quorvel::CustomUtils::DateTimeUtils
