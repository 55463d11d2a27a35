#pragma once

#include "engine/core/Result.h"
#include "game/levels/WordLevelData.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The text that levels are kept in. Line 0 is no level and line i is level i: "1,1,CAT - ACT,TAC".
namespace quorvel::WordList {

/// The columns by position. A line may end after "normal words".
inline constexpr std::array<std::string_view, 6> ColumnNames = {"level of chapter", "level",       "normal words",
                                                                "bonus words",      "5-coin word", "25-coin word"};

/// Carriage returns are dropped, and line feeds at the very end begin no line. Any other empty line counts.
std::vector<std::string> Lines(std::string text);

Result<WordLevelData> ParseLine(std::string_view line);
std::string FormatLine(const WordLevelData& level);
void LogBadLine(std::string_view line, std::string_view reason);

/// 0, then the number of each chapter's last level. A line that does not parse is logged with its number and stays
/// in the chapter before it.
std::vector<int> ChapterEnds(const std::vector<std::string>& lines);

} // namespace quorvel::WordList
