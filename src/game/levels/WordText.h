#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// What stands between the words of a list in one text.
inline constexpr std::string_view WordSeparator = " - ";

// The game's words are made of the letters a to z; any other byte stays as it is.
std::string UpperCaseWord(std::string_view word);
std::string LowerCaseWord(std::string_view word);

/// The pieces between the separators, empty ones included, as views into `text`.
std::vector<std::string_view> CutAt(std::string_view text, std::string_view separator);

/// "CAT - ACT" gives CAT and ACT. Empty pieces are dropped.
std::vector<std::string> SplitWords(std::string_view text);
std::string JoinWords(const std::vector<std::string>& words);

} // namespace quorvel
