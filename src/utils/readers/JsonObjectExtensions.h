#pragma once

#include "engine/data/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Lenient conversions, which never throw.
namespace quorvel::MathExtensions {

/// Reads a text as a whole number in any style: "1,234", "12.0", "1e3", "5-", "(5)". All else is 0, a JSON number too.
int parseInt(const Json& raw);
/// True for 1, "true", "y" and "yes", in either case.
bool parseBool(const Json& value);

} // namespace quorvel::MathExtensions

/// Fields of loosely typed JSON. Whatever is not an object has no fields.
namespace quorvel::JsonObjectExtensions {

/// Null when it is missing.
const Json& parseJsonKey(const Json& object, std::string_view key);

/// The text form of any value; empty when it is missing.
std::string parseJsonString(const Json& object, std::string_view fieldName);
std::string tryParseJsonString(const Json& object, std::string_view fieldName);

/// Throws std::out_of_range when it is missing.
int parseJsonInt(const Json& object, std::string_view fieldName);
/// The default is for a missing field alone: one that is no number gives 0.
int tryParseJsonInt(const Json& object, std::string_view fieldName, int defaultValue = 0);

bool parseJsonBool(const Json& object, std::string_view fieldName);
bool tryParseJsonBool(const Json& object, std::string_view fieldName);

auto convertJsonObj(const Json& value, auto convert)
{
    return convert(value);
}
auto convertJsonObjList(const Json::Array& values, auto convert)
{
    std::vector<decltype(convertJsonObj({}, convert))> converted;
    for (const Json& value : values)
        converted.push_back(convert(value));
    return converted;
}

/// `convert` is given null for a missing key.
auto parseJsonObj(const Json& object, std::string_view key, auto convert)
{
    return convert(object[key]);
}
/// Nothing unless the field is an array.
auto parseJsonObjList(const Json& object, std::string_view fieldName, auto convert)
{
    const Json::Array* values = object[fieldName].AsArray();
    return values ? std::optional(convertJsonObjList(*values, convert)) : std::nullopt;
}

} // namespace quorvel::JsonObjectExtensions
