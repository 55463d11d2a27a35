#pragma once

#include "engine/core/Random.h"
#include "game/board/BoardGrid.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// For each word of the level, the indexes of the letters that a booster may open, from the left.
using HiddenLetters = std::vector<std::vector<int>>;

/// The first hidden letter of the nearest word before the one hinted last, going round to the end of the list.
std::optional<LetterInfo> ChooseHint(const HiddenLetters& hidden, int lastWord);

/// All the letters if there are no more than `count`. Otherwise each pick draws a word and then one of its letters,
/// so that a word with few hidden letters has the same chance as one with many.
std::vector<LetterInfo> ChooseFirecracker(const HiddenLetters& hidden, int count, RandomGenerator& random);

struct TempWordInfo {
    int W_Index = 0;
    std::string Word;
};

/// The longest of the words, one for each bee and four at most.
std::vector<TempWordInfo> ChooseBeeTargets(std::vector<TempWordInfo> words, int bees);

} // namespace quorvel
