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

std::vector<Answer> ReadAnswers(const ContentFolders& folders, const SortedWords& offensive)
{
    const auto scowl = [&](int size) { return ReadScowl(folders, {"english", "american"}, size); };
    const auto size10 = scowl(10), size20 = scowl(20), size35 = scowl(35);
    const auto familiar = folders.Words("familiar.txt");
    const auto unwanted = folders.Words("not-answers.txt");
    std::set<std::string> barred(unwanted.begin(), unwanted.end());
    barred.insert(offensive.begin(), offensive.end());

    std::vector<Answer> answers;
    for (const auto& word : size35) {
        if (std::ssize(word) < LevelRules::ShortestWord || std::ssize(word) > LevelRules::LargestWheel ||
            barred.contains(word))
            continue;
        const int size = std::ranges::binary_search(size10, word)   ? 10
                         : std::ranges::binary_search(size20, word) ? 20
                                                                    : 35;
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

std::vector<Wheel> FindWheels(const ContentFolders& folders)
{
    const auto offensive = FindOffensiveWords(folders, ReadDictionary(folders));
    const auto answers = ReadAnswers(folders, offensive);

    std::set<std::string> letterSets;
    for (const auto& answer : answers)
        letterSets.insert(LevelRules::SortedLetters(answer.Word));

    std::vector<Wheel> wheels;
    for (const auto& letters : letterSets) {
        const auto showsOnWheel = [lowerCase = LowerCaseWord(letters)](const std::string& word) {
            return word.size() >= std::min(ConspicuousLength, lowerCase.size()) &&
                   word.size() + 1 >= lowerCase.size() && LevelRules::CanSpell(lowerCase, word);
        };
        if (std::ranges::any_of(offensive, showsOnWheel))
            continue;
        std::ranges::copy_if(answers, std::back_inserter(wheels.emplace_back(Wheel{letters}).Answers),
                             [&](const Answer& answer) { return LevelRules::CanSpell(letters, answer.Word); });
    }
    return wheels;
}

} // namespace quorvel
