#include "tools/content/Lexicon.h"

#include "engine/storage/Files.h"
#include "game/levels/LevelResources.h"
#include "game/levels/WordOffensiveData.h"
#include "game/levels/WordText.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel {

namespace {

constexpr int ScowlSizes[] = {10, 20, 35, 40, 50, 55, 60, 70};

bool IsPlainWord(std::string_view word)
{
    return word.size() >= 2 && std::ranges::all_of(word, [](char letter) { return letter >= 'a' && letter <= 'z'; });
}

void SortAndDropRepeats(std::vector<std::string>& words)
{
    std::ranges::sort(words);
    words.erase(std::unique(words.begin(), words.end()), words.end());
}

} // namespace

SortedWords ReadScowl(const ContentFolders& folders, std::initializer_list<std::string_view> spellings, int maxSize)
{
    SortedWords words;
    for (const auto spelling : spellings) {
        for (const int size : ScowlSizes) {
            if (size > maxSize)
                break;
            const auto text = *ReadFile(folders.scowl / fmt::format("{}-words.{}", spelling, size));
            for (const auto line : CutAt(text, "\n")) {
                if (IsPlainWord(line))
                    words.emplace_back(line);
            }
        }
    }
    SortAndDropRepeats(words);
    return words;
}

SortedWords ReadDictionary(const ContentFolders& folders)
{
    return ReadScowl(folders, {"english", "american", "british", "variant_1", "variant_2", "british_variant_1"}, 70);
}

SortedWords FindOffensiveWords(const ContentFolders& folders, const SortedWords& dictionary)
{
    SortedWords found;
    for (auto entry : folders.Words("offensive.txt")) {
        const bool isPrefix = entry.ends_with('*');
        if (isPrefix)
            entry.pop_back();
        for (auto word = std::ranges::lower_bound(dictionary, entry);
             word != dictionary.end() && (isPrefix ? word->starts_with(entry) : *word == entry); ++word)
            found.push_back(*word);
    }
    SortAndDropRepeats(found);
    return found;
}

void ShipDictionary(const ContentFolders& folders)
{
    const auto dictionary = ReadDictionary(folders);
    folders.Ship(LevelResources::DictionaryWords, ".txt", fmt::to_string(fmt::join(dictionary, "\n")));
    folders.Ship(LevelResources::OffensiveWords, ".json",
                 ToJson(WordOffensiveData{FindOffensiveWords(folders, dictionary)}));
}

} // namespace quorvel
