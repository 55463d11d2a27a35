/*
 * Decides whether a word may be an answer and whether a level's words as a whole are fair. The
 * constructor reads every list once and turns the lists into lookup tables; the const methods
 * afterwards only query them. Refusal judges a single lower-case word against four of these
 * tables. Check applies it to each word of a level, then uses SpellsShortWord to settle whether a
 * three-letter answer is needed or forbidden.
 */
#include "tools/content/AnswerRules.h"

#include "game/levels/WordText.h"
#include "tools/content/Inflections.h"
#include "tools/content/LevelRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace quorvel {

namespace {

/// The spellings that only one country uses, or that are its second choice. Rarer ones are seldom tried.
constexpr std::initializer_list<std::string_view> OneCountrysSpellings = {"american", "british", "variant_1",
                                                                          "variant_2", "british_variant_1"};
constexpr int LargestOneCountrysList = 35;

/// A change that turns a spelling of one country into the other's, in either direction.
struct SpellingChange {
    // Either side may be the one found in a word, since Respellings tries each pair both ways
    // round.
    std::string_view one;
    std::string_view other;
    // Limits the pair to the last letters, so that "centre" gives "center" while the "re" in "red"
    // is left alone.
    bool isAtEnd = false;
};

/// "colour" and "color", "centre" and "center", "tyre" and "tire", "cheque" and "check", "plough" and "plow".
constexpr SpellingChange SpellingChanges[] = {
    {"our", "or"},   {"re", "er", true}, {"ise", "ize"},   {"isa", "iza"}, {"yse", "yze"}, {"ll", "l"},
    {"ae", "e"},     {"ogue", "og"},     {"ence", "ense"}, {"ey", "ay"},   {"yre", "ire"}, {"mme", "m", true},
    {"que", "ck"},   {"cqu", "ck"},      {"ough", "ow"},   {"oul", "ol"},  {"ught", "ft"}, {"ement", "ment"},
    {"eing", "ing"}, {"eable", "able"},  {"oust", "ust"},
};

/// Every word that one change makes of `word`.
std::vector<std::string> Respellings(const std::string& word)
{
    // Each entry has exactly one place changed; changes are never combined. Many entries are no
    // words at all: "colour" gives "color" but also "collour", from "l" to "ll". The caller has to
    // look them up.
    std::vector<std::string> found;
    const auto replaceEach = [&](std::string_view from, std::string_view to, bool isAtEnd) {
        // Searching on from `at + 1` in the unchanged word finds overlapping matches too, and
        // cannot run into its own replacements.
        for (auto at = word.find(from); at != word.npos; at = word.find(from, at + 1)) {
            if (!isAtEnd || at + from.size() == word.size())
                found.push_back(std::string(word).replace(at, from.size(), to));
        }
    };
    for (const auto& [one, other, isAtEnd] : SpellingChanges) {
        replaceEach(one, other, isAtEnd);
        replaceEach(other, one, isAtEnd);
    }
    return found;
}

} // namespace

AnswerRules::AnswerRules(const ContentFolders& folders)
    : offensive(FindOffensiveWords(folders, ReadDictionary(folders)))
{
    for (const auto& word : folders.Words("not-answers.txt"))
        barred.insert(word);
    for (const auto& word : folders.Words("grim.txt"))
        grim.insert(word);

    // A word is spelt otherwise when it is one country's spelling, or when another country spells it so.
    const auto shared = ReadScowl(folders, {"english"}, 70);
    for (const auto& word : ReadScowl(folders, OneCountrysSpellings, LargestOneCountrysList)) {
        otherwiseSpelt.insert(word);
        for (const auto& respelt : Respellings(word)) {
            // Only respellings that the shared list knows are kept, which drops nonsense such as
            // "collour". The binary search needs that list sorted.
            if (std::ranges::binary_search(shared, respelt))
                otherwiseSpelt.insert(respelt);
        }
    }

    for (auto& word : ReadScowl(folders, {"english", "american", "british"}, 20)) {
        // Offensive words are left out, because Refusal would not let them be answers. The rest
        // are stored in upper case to match the letters that SpellsShortWord compares them with.
        if (std::ssize(word) == LevelRules::ShortestWord && !std::ranges::binary_search(offensive, word))
            shortWords.push_back(UpperCaseWord(word));
    }
}

std::optional<std::string> AnswerRules::Refusal(const std::string& word) const
{
    // The first reason that applies is the one reported.
    if (std::ranges::binary_search(offensive, word))
        return "it is offensive";
    if (barred.contains(word))
        return "it is listed in not-answers.txt";
    const auto isGrim = [&](const std::string& form) { return grim.contains(form); };
    // Inflected forms are caught through their stems: "killing" gives "kille", "kill" and "kil",
    // so listing "kill" in grim.txt is enough. Words in not-answers.txt are matched only as
    // written.
    if (isGrim(word) || std::ranges::any_of(GuessStems(word), [&](const Stem& stem) { return isGrim(stem.Word); }))
        return "it is grim: grim.txt lists it or its stem";
    if (otherwiseSpelt.contains(word))
        return "it is spelt otherwise in American or British English";
    return std::nullopt;
}

bool AnswerRules::SpellsShortWord(std::string_view wheel) const
{
    const auto letters = UpperCaseWord(std::string(wheel));
    return std::ranges::any_of(shortWords,
                               [&](const std::string& word) { return LevelRules::CanSpell(letters, word); });
}

Status AnswerRules::Check(const WordLevelData& level, bool isPlannedWithoutShortWords) const
{
    for (const auto& word : level.Words) {
        // The level's words may be in upper case, whereas the tables behind Refusal are searched
        // in lower case.
        if (const auto refusal = Refusal(LowerCaseWord(word)))
            return Error{fmt::format("{} may not be an answer: {}", word, *refusal)};
    }
    const bool hasShortAnswer = std::ranges::any_of(
        level.Words, [](const std::string& word) { return std::ssize(word) == LevelRules::ShortestWord; });
    if (isPlannedWithoutShortWords && hasShortAnswer)
        return Error{"it is one of the levels without three-letter answers, but has one"};
    // The last word stands for the wheel here, so the level must be prepared and have at least one
    // word.
    if (!isPlannedWithoutShortWords && !hasShortAnswer && SpellsShortWord(level.Words.back()))
        return Error{"its wheel spells an everyday word of three letters, but no answer has three letters"};
    return {};
}

} // namespace quorvel
