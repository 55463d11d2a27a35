/*
 * Reads numbers out of text and writes floats back, without consulting the locale. A text is
 * trimmed first, then one parser requires the rest to be a number to its last character. The
 * private readers return an empty optional on failure, and the public families differ only in how
 * they pass that on: by throwing, by a bool with an output value, or by not calling the action.
 */
#include "utils/text/NumberText.h"

#include "utils/values/Attempt.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace quorvel::CustomUtils::StringUtils {
namespace {

template <class Number>
std::optional<Number> ReadWhole(std::string_view text)
{
    // std::from_chars takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus
    // and therefore fails instead of reading as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Parsing stops at the first character that does not fit, so the end is compared too: "12abc"
    // yields 12 but is refused.
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

std::optional<int> ReadInt(std::string_view text)
{
    return ReadWhole<int>(Trimmed(text));
}

std::optional<float> ReadFloat(std::string_view text)
{
    const auto number = ReadDecimal(text);
    // The range is tested after narrowing: "1e39" is finite as a double but not as a float.
    if (!number || !std::isfinite(static_cast<float>(*number)))
        return std::nullopt;
    return static_cast<float>(*number);
}

template <class Number>
Number OrThrow(std::optional<Number> number, std::string_view text)
{
    if (!number)
        throw std::invalid_argument(fmt::format("\"{}\" is not a number of the kind expected.", text));
    return *number;
}

template <class Number>
bool HandOut(std::optional<Number> number, Number& parsed)
{
    parsed = number.value_or(0);
    return number.has_value();
}

template <class Number>
void HandTo(std::optional<Number> number, const std::function<void(Number)>& action)
{
    // An empty std::function would throw when called, so it is skipped. The comma gives the lambda
    // a value to return, as the action has none.
    if (number && action)
        Attempt([&] { return action(*number), true; });
}

} // namespace

int ToInt(std::string_view text)
{
    return OrThrow(ReadInt(text), text);
}

int ParseInt(std::string_view text)
{
    return ToInt(text);
}

bool TryParseInt(std::string_view text, int& parsed)
{
    return HandOut(ReadInt(text), parsed);
}

void TryParseIntWithAction(std::string_view text, const std::function<void(int)>& action)
{
    HandTo(ReadInt(text), action);
}

float ToFloat(std::string_view text)
{
    return OrThrow(ReadFloat(text), text);
}

float ParseFloat(std::string_view text)
{
    return ToFloat(text);
}

bool TryParseFloat(std::string_view text, float& parsed)
{
    return HandOut(ReadFloat(text), parsed);
}

void TryParseFloatWithAction(std::string_view text, const std::function<void(float)>& action)
{
    HandTo(ReadFloat(text), action);
}

std::optional<double> ReadDecimal(std::string_view text)
{
    text = Trimmed(text);
    // Keeps out "inf" and "nan", which std::from_chars would accept as floating-point numbers.
    if (text.find_first_not_of("0123456789+-.,eE") != std::string_view::npos)
        return std::nullopt;

    // Commas count as group separators only among the digits of the whole part.
    const std::size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
    std::string whole(text.substr(0, wholeEnd));
    // A comma before the first digit, or with no digit at all, is refused. "1,234.5" passes, its
    // whole part becomes "1234" and ".5" is put back, while a comma after the point stays in and
    // fails the parse.
    if (whole.find(',') < whole.find_first_of("0123456789"))
        return std::nullopt;
    std::erase(whole, ',');
    return ReadWhole<double>(whole.append(text.substr(wholeEnd)));
}

std::string FloatToString(float value)
{
    return fmt::to_string(value);
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
    // For a text of white space alone the search gives npos, which min turns into the full size;
    // below, npos + 1 wraps to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(WhiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

} // namespace quorvel::CustomUtils::StringUtils
