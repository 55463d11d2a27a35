#pragma once

#include "game/levels/WordLevelData.h"

#include <string_view>

/// Spells words with digits and signs that look like their letters.
namespace quorvel::LeetTrans {

/// Anything but a capital letter stays as it is.
std::string TransWord(std::string_view w);
/// Also sorts `Words` by their new lengths.
WordLevelData& TransLevel(WordLevelData& level);

} // namespace quorvel::LeetTrans
