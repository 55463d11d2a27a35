#pragma once

#include <string>
#include <string_view>

namespace quorvel {

/// Any bytes are accepted: each one that is not part of a well-formed character becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
/// Whether DecodeUtf8 would replace nothing in `text`.
bool IsWellFormedUtf8(std::string_view text);

} // namespace quorvel
