#pragma once

#include "engine/data/Json.h"

#include <string>
#include <string_view>
#include <vector>

// The list fields of the event types' texts, read as leniently as their single fields: a missing or mistyped list is
// empty, and a value of another kind inside one is skipped.

namespace quorvel {

/// Whole numbers, and reals cut to whole ones.
std::vector<int> ReadInts(const Json& object, std::string_view key);
std::vector<std::string> ReadTexts(const Json& object, std::string_view key);
Json WriteInts(const std::vector<int>& values);
Json WriteTexts(const std::vector<std::string>& values);

} // namespace quorvel
