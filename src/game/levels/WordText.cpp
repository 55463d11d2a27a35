/*
 * Changes letter case without regard to the locale, and cuts or joins word lists.
 */
#include "game/levels/WordText.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

std::string ShiftLetters(std::string_view word, char fromA, char toA)
{
    std::string shifted(word);
    for (char& letter : shifted) {
        // Only the 26 letters from fromA on are shifted, by the distance between the alphabets:
        // 'c' is 2 after 'a' and becomes 'C', 2 after 'A'.
        if (letter >= fromA && letter < fromA + 26)
            letter = static_cast<char>(letter - fromA + toA);
    }
    return shifted;
}

} // namespace

std::string UpperCaseWord(std::string_view word)
{
    return ShiftLetters(word, 'a', 'A');
}

std::string LowerCaseWord(std::string_view word)
{
    return ShiftLetters(word, 'A', 'a');
}

std::vector<std::string_view> CutAt(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    // Each turn takes the piece before the separator and drops both from the view, so "a,,b" gives
    // a, an empty piece and b. The separator must not be empty, or the view would never shrink.
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string> SplitWords(std::string_view text)
{
    std::vector<std::string> words;
    for (const auto piece : CutAt(text, WordSeparator)) {
        if (!piece.empty())
            words.emplace_back(piece);
    }
    return words;
}

std::string JoinWords(const std::vector<std::string>& words)
{
    return fmt::to_string(fmt::join(words, WordSeparator));
}

} // namespace quorvel
