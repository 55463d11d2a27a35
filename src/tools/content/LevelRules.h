#pragma once

#include "engine/core/Result.h"
#include "game/levels/Chapter.h"
#include "game/levels/WordLevelData.h"

#include <string>
#include <string_view>

/// What every shipped level keeps to.
namespace quorvel::LevelRules {

inline constexpr int ShortestWord = 3;
inline constexpr int LargestWheel = 8;
inline constexpr int FewestWords = 2;
inline constexpr int MostWords = 12;
inline constexpr int MostRows = 9;
inline constexpr int MostColumns = 12;

/// A word's letters in alphabetical order, which is the same for all that use the same wheel.
std::string SortedLetters(std::string word);
bool CanSpell(std::string_view wheel, std::string_view word);

/// For a level whose words are prepared.
Status CheckWords(const WordLevelData& level);

/// The cells of index k spell word k, which is what the game reads off a board.
Status CheckSpelling(const Level& board, const WordLevelData& level);

} // namespace quorvel::LevelRules
