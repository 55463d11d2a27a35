/*
 * Chooses the letters or words that a booster acts on, working on its own copies and leaving it to
 * the caller to show them.
 */
#include "game/play/rules/BoosterChoice.h"

#include <algorithm>

namespace quorvel {

namespace {

constexpr int MaxBees = 4;

struct ListFirecracker {
    int IDWord = 0;
    std::vector<int> ListIndexChar;
};

} // namespace

std::optional<LetterInfo> ChooseHint(const HiddenLetters& hidden, int lastWord)
{
    const int wordCount = static_cast<int>(hidden.size());
    for (int n = wordCount - 1; n >= 0; --n) {
        // Walks backwards and tries lastWord last: with 5 words and lastWord 2 the order is 1, 0,
        // 4, 3, 2.
        const int curRevealWordIndex = (n + lastWord) % wordCount;
        if (!hidden[curRevealWordIndex].empty())
            return LetterInfo{curRevealWordIndex, hidden[curRevealWordIndex].front()};
    }
    return {};
}

std::vector<LetterInfo> ChooseFirecracker(const HiddenLetters& hidden, int count, RandomGenerator& random)
{
    std::vector<ListFirecracker> words;
    std::vector<LetterInfo> chosen;
    for (int w = 0; w < std::ssize(hidden); ++w) {
        if (!hidden[w].empty())
            words.push_back({w, hidden[w]});
        for (const int c : hidden[w])
            chosen.push_back({w, c});
    }
    // Past this point there are more letters than draws, so words cannot run empty in the loop.
    if (std::ssize(chosen) <= count)
        return chosen;

    const auto draw = [&](auto& items) { return items.begin() + random.Range(0, static_cast<int>(items.size())); };
    chosen.clear();
    while (std::ssize(chosen) < count) {
        // Words are drawn with equal chance, whatever their number of hidden letters. Used-up
        // words are removed below, so the letter draw has something to pick.
        const auto word = draw(words);
        const auto letter = draw(word->ListIndexChar);
        chosen.push_back({word->IDWord, *letter});
        word->ListIndexChar.erase(letter);
        if (word->ListIndexChar.empty())
            words.erase(word);
    }
    return chosen;
}

std::vector<TempWordInfo> ChooseBeeTargets(std::vector<TempWordInfo> words, int bees)
{
    std::ranges::stable_sort(words, std::greater{}, [](const TempWordInfo& word) { return word.Word.size(); });
    // Asking for 7 bees gives 4 at most, and -1 gives none. Equally long words keep their given
    // order.
    words.resize(std::min<std::size_t>(words.size(), std::clamp(bees, 0, MaxBees)));
    return words;
}

} // namespace quorvel
