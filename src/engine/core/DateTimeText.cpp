/*
 * Reads moments from text and writes them by pattern. Parse moves one Scanner over the text from
 * left to right, through a date, an optional time and trailing spaces, and leaves it to the
 * DateTime constructor to decide whether the numbers name a real moment. The other ToString
 * overloads hand a fixed pattern to the last one, which cuts it into runs of one repeated
 * character and has FormatField turn each run into text.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace quorvel {
namespace {

constexpr std::string_view MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

/// Takes a text apart from the left. Each step takes nothing when it does not match.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest(text) {}

    bool AtEnd() const { return rest.empty(); }

    bool Take(char expected)
    {
        const bool matches = rest.starts_with(expected);
        // The bool counts as 1 or 0, so a miss removes nothing.
        rest.remove_prefix(matches);
        return matches;
    }

    // With only spaces left the search gives npos, which min turns into the whole length.
    void SkipSpaces() { rest.remove_prefix(std::min(rest.find_first_not_of(" \t\r\n"), rest.size())); }

    std::size_t DigitsAhead() const { return std::min(rest.find_first_not_of("0123456789"), rest.size()); }

    bool TakeNumber(int& number, std::size_t minDigits = 1, std::size_t maxDigits = 2)
    {
        const std::size_t digits = DigitsAhead();
        // Judges the whole run of digits, so "123" is no month rather than 12 with a 3 left over.
        // The limits also spare stoi an empty or huge number.
        if (digits < minDigits || digits > maxDigits)
            return false;
        number = std::stoi(std::string(rest.substr(0, digits)));
        rest.remove_prefix(digits);
        return true;
    }

private:
    std::string_view rest;
};

bool TakeDate(Scanner& text, int& year, int& month, int& day)
{
    // Four digits in front mean that the year comes first. A miss takes nothing, so the
    // month-first form starts from the same place.
    if (!text.TakeNumber(year, 4, 4)) {
        return text.TakeNumber(month) && text.Take('/') && text.TakeNumber(day) && text.Take('/') &&
               text.TakeNumber(year, 4, 4);
    }
    for (const char separator : {'-', '/'}) {
        // The same separator has to follow the month: "2024-01/05" is refused.
        if (text.Take(separator))
            return text.TakeNumber(month) && text.Take(separator) && text.TakeNumber(day);
    }
    return false;
}

bool TakeTime(Scanner& text, int& hour, int& minute, int& second)
{
    return text.TakeNumber(hour) && text.Take(':') && text.TakeNumber(minute) &&
           (!text.Take(':') || text.TakeNumber(second));
}

/// The text for a run of one pattern letter; the run itself when the letter names no field.
std::string FormatField(DateTime moment, std::string_view run)
{
    // Pads with zeros to the length of the run: July is "7" for M and "07" for MM.
    const auto number = [&](int value) { return fmt::format("{:0{}}", value, run.size()); };
    const auto name = [&](std::string_view full) { return std::string(run.size() == 3 ? full.substr(0, 3) : full); };
    switch (run.front()) {
    case 'y': return number(run.size() <= 2 ? moment.Year() % 100 : moment.Year());
    case 'M': return run.size() <= 2 ? number(moment.Month()) : name(MonthNames[moment.Month() - 1]);
    case 'd': return run.size() <= 2 ? number(moment.Day()) : name(DayNames[moment.DayOfWeek()]);
    case 'H': return number(moment.Hour());
    // Hours 0 and 12 both show as 12, and 13 gives (13 + 11) % 12 + 1 = 1.
    case 'h': return number((moment.Hour() + 11) % 12 + 1);
    case 'm': return number(moment.Minute());
    case 's': return number(moment.Second());
    // Seven digits hold every tick of the second, and the run keeps the first ones. The fraction
    // is cut, not rounded: 0.2599 s is "259" for fff.
    case 'f': return fmt::format("{:07}", moment.Ticks() % TimeSpan::TicksPerSecond).substr(0, run.size());
    case 't': return moment.Hour() < 12 ? "AM" : "PM";
    default: return std::string(run);
    }
}

} // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    Scanner scanner(text);
    scanner.SkipSpaces();
    if (!TakeDate(scanner, year, month, day))
        return std::nullopt;
    scanner.SkipSpaces();
    // After a 'T' a time must follow; without it, only when some text is left.
    if ((scanner.Take('T') || !scanner.AtEnd()) && !TakeTime(scanner, hour, minute, second))
        return std::nullopt;
    scanner.SkipSpaces();
    if (!scanner.AtEnd())
        return std::nullopt;

    try {
        return DateTime(year, month, day, hour, minute, second);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::string DateTime::ToString() const
{
    return ToString("MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToShortDateString() const
{
    return ToString("MM/dd/yyyy");
}

std::string DateTime::ToString(std::string_view pattern) const
{
    std::string text;
    while (!pattern.empty()) {
        // When no other character follows, the search gives npos and the run is the rest of the
        // pattern.
        const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern.front()));
        text += FormatField(*this, run);
        pattern.remove_prefix(run.size());
    }
    return text;
}

} // namespace quorvel
