#pragma once

#include "engine/data/Json.h"
#include "wire/Realtime.h"

#include <gtest/gtest.h>

#include <string_view>

// Paths and values of the realtime tree as the tests write them.

namespace quorvel::server {

/// A path that the test knows to be well formed.
inline wire::realtime::Path At(std::string_view text)
{
    return *wire::realtime::Path::Parse(text);
}

/// The JSON value that `text` writes; null, the test failing, when it writes none.
inline Json Parsed(std::string_view text)
{
    Result<Json> value = Json::Parse(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : Json();
}

} // namespace quorvel::server
