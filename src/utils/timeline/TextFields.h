#pragma once

#include "engine/data/Json.h"
#include "utils/timeline/TimelineDates.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

/// The text fields of an event type, each under the key that its config gives it: a type lists them once, and these
/// read, write and fill them alike.
namespace quorvel::CustomUtils::TimelineConfigV2 {

template <class Type>
struct TextField {
    std::string_view key;
    std::string Type::*field;
};

/// Each field from its key; a missing key reads as no text.
template <class Type>
void ReadTexts(Type& type, const Json& object, std::span<const TextField<std::type_identity_t<Type>>> fields)
{
    for (const auto& [key, field] : fields)
        type.*field = ReadText(object, key);
}

/// In the order listed.
template <class Type>
void WriteTexts(const Type& type, Json::Object& object, std::span<const TextField<std::type_identity_t<Type>>> fields)
{
    for (const auto& [key, field] : fields)
        object.emplace_back(std::string(key), type.*field);
}

/// A field left empty takes the default's.
template <class Type>
void FillEmptyTexts(Type& type, const Type& defaults, std::span<const TextField<std::type_identity_t<Type>>> fields)
{
    for (const auto& [key, field] : fields) {
        if ((type.*field).empty())
            type.*field = defaults.*field;
    }
}

} // namespace quorvel::CustomUtils::TimelineConfigV2
