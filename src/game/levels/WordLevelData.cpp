/*
 * Brings a level's words into the one spelling and order that board cells rely on.
 */
#include "game/levels/WordLevelData.h"

#include "game/levels/WordText.h"

#include <algorithm>
#include <unordered_set>

namespace quorvel {

namespace {

void DropRepeats(std::vector<std::string>& words)
{
    std::unordered_set<std::string> seen;
    // insert reports false for a word already seen, so the first of each stays and the order is
    // kept.
    std::erase_if(words, [&](const std::string& word) { return !seen.insert(word).second; });
}

} // namespace

bool ShorterThenAlphabetical(const std::string& a, const std::string& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

WordLevelData& PrepareWords(WordLevelData& level)
{
    // Upper case comes first, since "Cat" and "CAT" count as repeats only once they are spelled
    // alike.
    for (auto* words : {&level.Words, &level.BonusWords, &level.OneCoinWords, &level.FiveCoinWords})
        std::ranges::transform(*words, words->begin(), UpperCaseWord);
    DropRepeats(level.Words);
    DropRepeats(level.BonusWords);
    std::ranges::sort(level.Words, ShorterThenAlphabetical);
    return level;
}

} // namespace quorvel
