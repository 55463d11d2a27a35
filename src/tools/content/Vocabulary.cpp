/*
 * Turns the word lists into wheels, each with the answers that its letters spell. ReadAnswers
 * picks the words fit to be answers, and FindWheels reduces them to distinct sets of letters,
 * drops those that show an offensive word, and gathers the answers of the rest. A wheel thus has
 * at least the answer that its letters came from.
 */
#include "tools/content/Vocabulary.h"

#include "game/levels/WordText.h"
#include "tools/content/Inflections.h"
#include "tools/content/LevelRules.h"
#include "tools/content/Lexicon.h"

#include <algorithm>
#include <set>

namespace quorvel {

namespace {

/// A wheel is dropped when all its letters spell an offensive word, or all but one do and the word is this long.
constexpr std::size_t ConspicuousLength = 5;

/// Only the spellings that both American and British English use.
std::vector<Answer> ReadAnswers(const ContentFolders& folders, const AnswerRules& rules)
{
    const auto scowl = [&](int size) { return ReadScowl(folders, {"english"}, size); };
    const auto size10 = scowl(10), size20 = scowl(20), size35 = scowl(35);
    const auto familiar = folders.Words("familiar.txt");

    std::vector<Answer> answers;
    for (const auto& word : size35) {
        if (std::ssize(word) < LevelRules::ShortestWord || std::ssize(word) > LevelRules::LargestWheel ||
            rules.Refusal(word))
            continue;
        // The smaller list is tried first, so a word found in both counts as 10. The binary
        // searches need sorted lists.
        const int size = std::ranges::binary_search(size10, word)   ? 10
                         : std::ranges::binary_search(size20, word) ? 20
                                                                    : 35;
        // A guessed stem counts only when it is itself a listed word: "cats" is a plural because
        // "cat" is listed. A word from the 35 list alone must also stand in familiar.txt.
        const auto stems = GuessStems(word);
        const auto hasStem = [&](Ending ending) {
            return std::ranges::any_of(stems, [&](const Stem& stem) {
                return stem.Removed == ending && std::ranges::binary_search(size35, stem.Word);
            });
        };
        if (!hasStem(Ending::S) && (size <= 20 || std::ranges::count(familiar, word) > 0))
            answers.push_back({UpperCaseWord(word), size, hasStem(Ending::Ed) || hasStem(Ending::Ing)});
    }
    return answers;
}

} // namespace

std::vector<Wheel> FindWheels(const ContentFolders& folders, const AnswerRules& rules)
{
    const auto& offensive = rules.Offensive();
    const auto answers = ReadAnswers(folders, rules);

    std::set<std::string> letterSets;
    for (const auto& answer : answers)
        letterSets.insert(LevelRules::SortedLetters(answer.Word));

    std::vector<Wheel> wheels;
    for (const auto& letters : letterSets) {
        // A wheel of seven letters falls to a word of six or seven, and one of six to a word of
        // five or six. At five letters or fewer, the word must use them all.
        const auto showsOnWheel = [lowerCase = LowerCaseWord(letters)](const std::string& word) {
            return word.size() >= std::min(ConspicuousLength, lowerCase.size()) &&
                   word.size() + 1 >= lowerCase.size() && LevelRules::CanSpell(lowerCase, word);
        };
        if (std::ranges::any_of(offensive, showsOnWheel))
            continue;
        auto& wheel = wheels.emplace_back(Wheel{letters, {}, rules.SpellsShortWord(letters)});
        std::ranges::copy_if(answers, std::back_inserter(wheel.Answers),
                             [&](const Answer& answer) { return LevelRules::CanSpell(letters, answer.Word); });
    }
    return wheels;
}

} // namespace quorvel
