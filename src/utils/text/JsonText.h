#pragma once

#include "engine/data/Record.h"

/// Records as JSON text. One converter, the engine's, serves under both names.
namespace quorvel::CustomUtils::StringUtils {

/// Spreads compact JSON over lines, four spaces to a level.
std::string IndentJson(std::string_view compact);

std::string ToJson_usingEngineJson(const auto& record)
{
    return ToJson(record);
}
std::string ToJson_usingEngineJsonPretty(const auto& record)
{
    return IndentJson(ToJson(record));
}
std::string ToJson_usingJsonLibrary(const auto& value)
{
    return ToJson(value);
}

/// Nothing on any error.
template <class T>
std::optional<T> FromJson_usingEngineJson(std::string_view json)
{
    auto record = FromJson<T>(json);
    return record ? std::optional<T>(*std::move(record)) : std::nullopt;
}
template <class T>
std::optional<T> FromJson_usingJsonLibrary(std::string_view json)
{
    return FromJson_usingEngineJson<T>(json);
}

} // namespace quorvel::CustomUtils::StringUtils
