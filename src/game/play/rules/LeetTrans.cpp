/*
 * Replaces capital letters through a lookup table, for single words or for a level's four word
 * lists in place.
 */
#include "game/play/rules/LeetTrans.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <array>

namespace quorvel::LeetTrans {

namespace {

/// From A to Z.
constexpr std::array<std::string_view, 26> LeetLUT{
    "/\\",  "13", "<",  "|)", "3", "|=", "6", "4",   "1",   "_|",     "|<", "|_", "44",
    "|\\|", "0",  "|>", "9",  "Я", "5",  "7", "|_|", "\\/", "\\/\\/", "%",  "`/", "2",
};

} // namespace

// "BED" becomes "133|)", so a word can grow. Bytes outside A to Z, those of multibyte characters
// included, are copied one by one.
std::string TransWord(std::string_view w)
{
    std::string text;
    for (const char letter : w) {
        if (letter >= 'A' && letter <= 'Z')
            text += LeetLUT[letter - 'A'];
        else
            text += letter;
    }
    return text;
}

WordLevelData& TransLevel(WordLevelData& level)
{
    for (auto* words : {&level.Words, &level.BonusWords, &level.OneCoinWords, &level.FiveCoinWords})
        std::ranges::transform(*words, words->begin(), TransWord);
    // Counts characters, not bytes, because the sign for R takes two bytes in UTF-8. Words of
    // equal length keep their order.
    std::ranges::stable_sort(level.Words, {}, [](const std::string& word) { return DecodeUtf8(word).size(); });
    return level;
}

} // namespace quorvel::LeetTrans
