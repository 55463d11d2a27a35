/*
 * Reads fields of loosely typed JSON by way of their text. TextOf turns a value into a string,
 * which the number and flag readers then interpret, so a quoted value and a bare one are treated
 * alike when they are read as fields. The parse and tryParse pairs differ in behaviour for
 * integers alone; the others forward to each other.
 */
#include "utils/readers/JsonObjectExtensions.h"

#include "utils/text/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace quorvel {
namespace {

using namespace CustomUtils;

std::string TextOf(const Json& value)
{
    if (const auto* text = value.AsText())
        return *text;
    if (const auto flag = value.AsBool())
        return ToText(*flag);
    // A number that also reads as an integer skips this branch and is written by Dump.
    if (const auto real = value.AsReal(); real && !value.AsInteger())
        return ToText(*real);
    return value.IsNull() ? "" : value.Dump();
}

/// The same number with no currency sign, and its own sign in front.
std::string InPlainStyle(std::string_view styled)
{
    constexpr std::string_view Currency = "¤";
    std::string text(StringUtils::Trimmed(StringUtils::RemoveString(styled, Currency)));
    // "(5)" becomes "-5". The size test leaves "()" as it is, since there is nothing inside to
    // negate.
    if (text.size() > 2 && text.starts_with('(') && text.ends_with(')'))
        return "-" + text.substr(1, text.size() - 2);
    // The last character moves to the front, so "5-" becomes "-5".
    if (text.ends_with('-') || text.ends_with('+'))
        std::ranges::rotate(text, text.end() - 1);
    return text;
}

} // namespace

int MathExtensions::parseInt(const Json& raw)
{
    const auto number = raw.AsText() ? StringUtils::ReadDecimal(InPlainStyle(*raw.AsText())) : std::nullopt;
    // The range is tested before the cast, because converting a floating value that int cannot
    // hold is undefined behaviour. "12.5" already fails the comparison with its truncated value.
    const bool isInt = number && *number == std::trunc(*number) && *number >= INT_MIN && *number <= INT_MAX;
    return isInt ? static_cast<int>(*number) : 0;
}

bool MathExtensions::parseBool(const Json& value)
{
    std::string text = TextOf(value);
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text == "1" || text == "true" || text == "y" || text == "yes";
}

namespace JsonObjectExtensions {

const Json& parseJsonKey(const Json& object, std::string_view key)
{
    return object[key];
}

std::string parseJsonString(const Json& object, std::string_view fieldName)
{
    return TextOf(object[fieldName]);
}

std::string tryParseJsonString(const Json& object, std::string_view fieldName)
{
    return parseJsonString(object, fieldName);
}

int parseJsonInt(const Json& object, std::string_view fieldName)
{
    // An explicit null is treated as a missing field and throws as well.
    if (object[fieldName].IsNull())
        throw std::out_of_range(fmt::format("The JSON has no field \"{}\".", fieldName));
    return tryParseJsonInt(object, fieldName);
}

int tryParseJsonInt(const Json& object, std::string_view fieldName, int defaultValue)
{
    // The detour through text matters: a JSON number 7 arrives at parseInt as "7" and gives 7,
    // whereas the bare number would give 0.
    return object[fieldName].IsNull() ? defaultValue : MathExtensions::parseInt(parseJsonString(object, fieldName));
}

bool parseJsonBool(const Json& object, std::string_view fieldName)
{
    return MathExtensions::parseBool(object[fieldName]);
}

bool tryParseJsonBool(const Json& object, std::string_view fieldName)
{
    return parseJsonBool(object, fieldName);
}

} // namespace JsonObjectExtensions
} // namespace quorvel
