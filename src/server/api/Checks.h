#pragma once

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

/// A player id as the server makes them: 16 hexadecimal digits.
inline bool IsPlayerId(std::string_view id)
{
    return id.size() == 16 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

} // namespace quorvel::server
