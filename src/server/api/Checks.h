#pragma once

#include "engine/data/Json.h"
#include "server/Outcome.h"
#include "wire/Errors.h"
#include "wire/Frames.h"

#include <string>
#include <string_view>

// The checks that every handler makes of what a client sent, before it reaches a key, a path or the database.

namespace quorvel::server {

/// A key of user data, title data or a statistic's name: printable, no path in it, not too long.
inline bool IsKey(std::string_view key)
{
    if (key.empty() || key.size() > wire::Limits::KeyBytes || key.find("..") != std::string_view::npos)
        return false;
    for (const unsigned char c : key) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    }
    return true;
}

/// A refusal naming the field, or nothing.
inline std::optional<wire::Fault> CheckKey(std::string_view field, std::string_view key)
{
    if (IsKey(key))
        return std::nullopt;
    return Refuse(wire::Errors::BadRequest, std::string(field) + " is not a valid key");
}

/// Whether any text of `value`, or any member's name, holds U+0000, which one of the stores cannot keep: such a
/// request is refused before anything is written, on every store alike.
inline bool HoldsNul(const Json& value)
{
    if (const std::string* text = value.AsText())
        return text->find('\0') != std::string::npos;
    if (const Json::Array* array = value.AsArray()) {
        for (const Json& item : *array) {
            if (HoldsNul(item))
                return true;
        }
    }
    if (const Json::Object* object = value.AsObject()) {
        for (const auto& [name, member] : *object) {
            if (name.find('\0') != std::string::npos || HoldsNul(member))
                return true;
        }
    }
    return false;
}

/// A player id as the server makes them: 16 hexadecimal digits.
inline bool IsPlayerId(std::string_view id)
{
    return id.size() == 16 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

} // namespace quorvel::server
