#pragma once

#include <string_view>

namespace quorvel {

/// "0.1.0"
std::string_view ApplicationVersion();

} // namespace quorvel
