/*
 * Keeps a table of ints, floats and strings by key in memory, and turns it into a JSON object and
 * back. Getters and setters touch only the table; WritePreferences saves it whole, and
 * LoadPreferences replaces it whole, so values set before a successful load are gone.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/PerRun.h"
#include "engine/data/Json.h"
#include "engine/data/JsonWriter.h"
#include "engine/storage/Saves.h"
#include "engine/storage/Storage.h"

#include <cmath>
#include <map>
#include <variant>

namespace quorvel {
namespace {

constexpr std::string_view FileName = "preferences.json";

using Value = std::variant<int, float, std::string>;

// The transparent comparison lets Find and HasKey look up a string_view without building a string.
struct Table : std::map<std::string, Value, std::less<>> {};

Table& Values()
{
    return PerRun<Table>();
}

template <class T>
const T* Find(std::string_view key)
{
    const auto found = Values().find(key);
    // get_if gives null when the value has another type, so the getters fall back as they do for
    // an absent key.
    return found != Values().end() ? std::get_if<T>(&found->second) : nullptr;
}

std::optional<Value> ToValue(const Json& json)
{
    // With a 32-bit int, 3000000000 does not fit and yields nothing, which makes Load turn the
    // whole file down.
    if (const auto integer = json.AsInteger())
        return std::in_range<int>(*integer) ? std::optional<Value>(static_cast<int>(*integer)) : std::nullopt;
    if (const auto real = json.AsReal())
        return static_cast<float>(*real);
    if (const auto* text = json.AsText())
        return *text;
    return std::nullopt;
}

bool Load(std::string_view text)
{
    const auto json = Json::Parse(text);
    if (!json || !json->AsObject())
        return false;
    // Filled aside and moved in at the end, so a file refused halfway leaves the current values as
    // they were.
    Table loaded;
    for (const auto& [key, member] : *json->AsObject()) {
        auto value = ToValue(member);
        if (!value)
            return false;
        loaded[key] = *std::move(value);
    }
    Values() = std::move(loaded);
    return true;
}

} // namespace

void Storage::LoadPreferences()
{
    Saves::Read(FileName, Load);
}

void Storage::WritePreferences()
{
    JsonWriter writer;
    writer.BeginObject();
    for (const auto& [key, value] : Values()) {
        // JSON cannot hold it, and the null in its place would make the whole file look damaged.
        if (const auto* real = std::get_if<float>(&value); real && !std::isfinite(*real))
            continue;
        writer.Key(key);
        std::visit([&](const auto& content) { writer.Write(content); }, value);
    }
    writer.EndObject();
    // The outcome is dropped on purpose, so callers do not learn of a failed save; the table keeps
    // its values either way.
    std::ignore = Saves::Write(FileName, std::move(writer).Text());
}

int Preferences::GetInt(std::string_view key, int fallback)
{
    const auto* value = Find<int>(key);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback)
{
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback)
{
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value)
{
    // This replaces a value of any type: once a key that held a float is set here, GetFloat
    // returns its fallback.
    Values()[std::string(key)] = value;
}

void Preferences::SetFloat(std::string_view key, float value)
{
    Values()[std::string(key)] = value;
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    Values()[std::string(key)] = std::string(value);
}

bool Preferences::HasKey(std::string_view key)
{
    return Values().contains(key);
}

void Preferences::DeleteKey(std::string_view key)
{
    Values().erase(std::string(key));
}

void Preferences::DeleteAll()
{
    Values().clear();
}

} // namespace quorvel
