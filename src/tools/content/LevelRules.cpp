/*
 * Checks a level's words, and then a board against them, and returns an Error for the first breach
 * found. CheckWords counts the answers before anything else, because CheckWord reads the wheel off
 * the last of them.
 */
#include "tools/content/LevelRules.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel::LevelRules {

namespace {

// The last answer stands for the wheel, so the longest must come last. It goes through the same
// tests, which also holds the wheel to LargestWheel.
Status CheckWord(const std::string& word, const WordLevelData& level)
{
    const auto& wheel = level.Words.back();
    if (!std::ranges::all_of(word, [](char letter) { return letter >= 'A' && letter <= 'Z'; }))
        return Error{fmt::format("\"{}\" has other characters than A to Z", word)};
    if (std::ssize(word) < ShortestWord || std::ssize(word) > LargestWheel)
        return Error{fmt::format("{} does not have {} to {} letters", word, ShortestWord, LargestWheel)};
    if (!CanSpell(wheel, word))
        return Error{fmt::format("{} cannot be made from the letters of {}", word, wheel)};
    return {};
}

} // namespace

std::string SortedLetters(std::string word)
{
    std::ranges::sort(word);
    return word;
}

bool CanSpell(std::string_view wheel, std::string_view word)
{
    // Repeated letters count: "NOON" needs two N and two O, so the wheel "NOW" cannot spell it.
    return std::ranges::all_of(
        word, [&](char letter) { return std::ranges::count(word, letter) <= std::ranges::count(wheel, letter); });
}

Status CheckWords(const WordLevelData& level)
{
    const auto count = std::ssize(level.Words);
    if (count < FewestWords || count > MostWords)
        return Error{fmt::format("a level needs {} to {} different words, not {}", FewestWords, MostWords, count)};

    for (const auto* words : {&level.Words, &level.BonusWords}) {
        for (const auto& word : *words) {
            if (auto status = CheckWord(word, level); !status)
                return status;
        }
    }
    // The plural rule looks at answers alone: "CATS" may be a bonus word beside the answer "CAT".
    const auto isAnswer = [&](const std::string& word) { return std::ranges::count(level.Words, word) > 0; };
    for (const auto& word : level.Words) {
        if (isAnswer(word + "S") || isAnswer(word + "ES"))
            return Error{fmt::format("{} stands together with its plural", word)};
    }
    if (level.OneCoinWords.size() > 1 || !std::ranges::all_of(level.OneCoinWords, isAnswer))
        return Error{"the challenge word must be one of the normal words"};
    return {};
}

Status CheckSpelling(const Level& board, const WordLevelData& level)
{
    // Letters are added in the order of the board's cells, and one cell may add to two words.
    std::vector<std::string> spelled(level.Words.size());
    for (const auto& cell : board.b) {
        if (!cell.IsEmpty())
            spelled.at(cell.i) += cell.v;
        if (cell.ic)
            spelled.at(cell.iw) += cell.v;
    }
    // Both lists have the same length, so `word` is valid whenever `wrong` is.
    const auto [wrong, word] = std::ranges::mismatch(spelled, level.Words);
    if (wrong != spelled.end())
        return Error{fmt::format("the cells of {} spell \"{}\"", *word, *wrong)};
    return {};
}

} // namespace quorvel::LevelRules
