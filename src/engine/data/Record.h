#pragma once

#include "engine/core/Result.h"
#include "engine/data/Json.h"

#include <boost/describe.hpp>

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
// and OrderedMaps of those. They are written in order, compactly; a missing key keeps the field's default.

/// Names every field, in declaration order. A field that is left out fails the build, unless it is a NotStored.
#define QUORVEL_RECORD(Type, ...) BOOST_DESCRIBE_STRUCT(Type, (), (__VA_ARGS__))

/// Gives an enum's values their names, for EnumName and ParseEnum. At most 52.
#define QUORVEL_ENUM(Type, ...) BOOST_DESCRIBE_ENUM(Type, __VA_ARGS__)

namespace quorvel {

/// Marks a field of a record as left out of its JSON on purpose.
template <class T>
struct NotStored {
    T Value{};
};

template <class T>
std::string ToJson(const T& value);

/// Broken JSON, or a value of the wrong kind for its field, is an error that names the place.
template <class T>
Result<T> FromJson(std::string_view text);

/// The number as text for a value that has no name.
template <class Enum>
std::string EnumName(Enum value);

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name);

} // namespace quorvel
