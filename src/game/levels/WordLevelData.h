#pragma once

#include <limits>
#include <string>
#include <vector>

namespace quorvel {

/// One level, as a line of a word list gives it.
struct WordLevelData {
    int LevelOfChapter = 0;
    int NumericLevel = 0;
    /// The length of the longest word if that is 4 or more, else a length that no word has.
    int LongestWord = std::numeric_limits<int>::max();
    std::string LevelName;
    /// The words of the crossword.
    std::vector<std::string> Words;
    std::vector<std::string> BonusWords;
    /// The column "5-coin word": the challenge word, which is one of `Words` too.
    std::vector<std::string> OneCoinWords;
    /// The column "25-coin word".
    std::vector<std::string> FiveCoinWords;

    bool operator==(const WordLevelData&) const = default;
};

/// The order of a prepared level's words: shorter first, then alphabetical.
bool ShorterThenAlphabetical(const std::string& a, const std::string& b);

/// Turns every word to upper case, drops repeats from `Words` and `BonusWords`, and sorts `Words`. The cells of a
/// board name their words by position in this order.
WordLevelData& PrepareWords(WordLevelData& level);

} // namespace quorvel
