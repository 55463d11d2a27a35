#pragma once

#include "engine/core/Result.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Json.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/RecordFields.h"

#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// A record is a plain struct whose field names are its JSON keys:
//
//     struct Price {
//         std::string Item;
//         int Coins = 100;
//     };
//     QUORVEL_RECORD(Price, Item, Coins)
//
// Fields may be bools, numbers, enums (as numbers), texts, date-times, Json, other records, and optionals, vectors
// and OrderedMaps of those. They are written in order, compactly; a missing key or a null keeps the field's default. A
// map's keys are texts, integers or enums (by name, where they have names).

/// Names every field, in declaration order. A field that is left out fails the build, unless it is a NotStored.
#define QUORVEL_RECORD(Type, ...) BOOST_DESCRIBE_STRUCT(Type, (), (__VA_ARGS__))

namespace quorvel {
namespace detail {

template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept Vector = std::same_as<T, std::vector<typename T::value_type>>;
template <class T>
concept Map = requires { typename T::mapped_type; };
template <class T>
concept Integer = std::is_enum_v<T> || (std::integral<T> && !std::same_as<T, bool>);

template <Integer T>
using IntegerLimits = std::numeric_limits<
    typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type>;

template <Integer T>
constexpr std::int64_t Lowest = IntegerLimits<T>::min();
template <Integer T>
constexpr std::int64_t Highest = std::min<std::uint64_t>(IntegerLimits<T>::max(), INT64_MAX);

template <class Key>
std::string KeyText(const Key& key)
{
    if constexpr (NamedEnum<Key>)
        return EnumName(key);
    else if constexpr (Integer<Key>)
        return std::to_string(static_cast<std::int64_t>(key));
    else
        return key;
}

template <class Key>
Key ReadKey(const JsonReader& member)
{
    if constexpr (NamedEnum<Key>) {
        if (const auto named = ParseEnum<Key>(member.Key()))
            return *named;
    }
    if constexpr (Integer<Key>)
        return static_cast<Key>(member.KeyAsInteger(Lowest<Key>, Highest<Key>));
    else
        return Key(member.Key());
}

template <class T>
void Write(JsonWriter& out, const T& value)
{
    if constexpr (Record<T>) {
        out.BeginObject();
        ForEachField(value, [&](const char* name, const auto& field) {
            out.Key(name);
            detail::Write(out, field);
        });
        out.EndObject();
    } else if constexpr (Map<T>) {
        out.BeginObject();
        for (const auto& [key, member] : value) {
            out.Key(KeyText(key));
            detail::Write(out, member);
        }
        out.EndObject();
    } else if constexpr (Vector<T>) {
        out.BeginArray();
        for (const auto& item : value)
            detail::Write(out, item);
        out.EndArray();
    } else if constexpr (Optional<T>) {
        value ? detail::Write(out, *value) : out.WriteNull();
    } else if constexpr (Integer<T>) {
        out.Write(static_cast<std::int64_t>(value));
    } else {
        out.Write(value);
    }
}

template <class T>
void Read(const JsonReader& in, T& into);

template <class T>
T ReadNew(const JsonReader& in)
{
    T value{};
    if (!in.IsNull())
        detail::Read(in, value);
    return value;
}

template <class T>
void Read(const JsonReader& in, T& into)
{
    if constexpr (Record<T>) {
        ForEachField(into, [&](const char* name, auto& field) {
            if (const JsonReader member = in.Member(name); !member.IsNull())
                detail::Read(member, field);
        });
    } else if constexpr (Map<T>) {
        into.clear();
        for (std::size_t index = 0, count = in.MemberCount(); index < count; ++index) {
            const JsonReader member = in.MemberAt(index);
            into[ReadKey<typename T::key_type>(member)] = ReadNew<typename T::mapped_type>(member);
        }
    } else if constexpr (Vector<T>) {
        into.clear();
        into.reserve(in.ItemCount());
        for (std::size_t index = 0, count = in.ItemCount(); index < count; ++index)
            into.push_back(ReadNew<typename T::value_type>(in.Item(index)));
    } else if constexpr (Optional<T>) {
        into = in.IsNull() ? T{} : T{ReadNew<typename T::value_type>(in)};
    } else if constexpr (Integer<T>) {
        into = static_cast<T>(in.ReadInteger(Lowest<T>, Highest<T>));
    } else {
        in.Read(into);
    }
}

} // namespace detail

template <class T>
std::string ToJson(const T& value)
{
    JsonWriter writer;
    detail::Write(writer, value);
    return std::move(writer).Text();
}

/// A value of the wrong kind for its field is an error that names the place.
template <class T>
Result<T> FromJsonValue(const Json& json)
{
    T value{};
    if (const Status read = JsonReader::ReadRoot(json, [&](const JsonReader& in) { detail::Read(in, value); }); !read)
        return Error{read.Message()};
    return value;
}

/// Broken JSON is an error too.
template <class T>
Result<T> FromJson(std::string_view text)
{
    const Result<Json> json = Json::Parse(text);
    return json ? FromJsonValue<T>(*json) : Error{json.Message()};
}

} // namespace quorvel
