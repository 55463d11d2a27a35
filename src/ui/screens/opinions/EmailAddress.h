#pragma once

#include <string_view>

namespace quorvel {

/// Whether the whole text looks like an address: dotted runs, an "@", and a dotted domain or four numbers.
bool IsValidEmail(std::string_view text);

} // namespace quorvel
