/*
 * Turns word lists into sorted lists without repeats, and writes out the dictionary and its
 * offensive words. ReadScowl passes each line through PlainWord, and ReadDictionary adds the
 * project's own words to the result. FindOffensiveWords searches that result by halves, so it must
 * get a sorted dictionary.
 */
#include "tools/content/Lexicon.h"

#include "engine/storage/Files.h"
#include "game/levels/LevelResources.h"
#include "game/levels/WordOffensiveData.h"
#include "game/levels/WordText.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace quorvel {

namespace {

// Keep these ascending: ReadScowl stops at the first size above its limit.
constexpr int ScowlSizes[] = {10, 20, 35, 40, 50, 55, 60, 70};

/// The letters that an accented one of Latin-1 stands for, from U+00E0 on; the others end a word's chances.
constexpr std::string_view Unaccented[] = {"a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e",
                                           "e", "i", "i", "i", "i", "",  "n",  "o", "o", "o", "o",
                                           "o", "",  "o", "u", "u", "u", "u",  "y", "",  "y"};

/// A word of two or more letters a to z, once accents are taken off its letters: "café" is "cafe". Nothing for a word
/// with other characters, such as an apostrophe or a capital.
std::optional<std::string> PlainWord(std::string_view line)
{
    std::string word;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const auto byte = static_cast<unsigned char>(line[at]);
        if (byte >= 'a' && byte <= 'z') {
            word += static_cast<char>(byte);
            continue;
        }
        // In UTF-8, U+00E0 to U+00FF are 0xC3 followed by 0xA0 to 0xBF.
        const auto next = at + 1 < line.size() ? static_cast<unsigned char>(line[at + 1]) : 0;
        // The range tests come before the look-up and keep its index within 0 to 31. "é" is 0xC3
        // 0xA9, so it reads entry 9, an "e". A 0xC3 at the end of the line has 0 as `next` and
        // fails.
        if (byte != 0xC3 || next < 0xA0 || next > 0xBF || Unaccented[next - 0xA0].empty())
            return std::nullopt;
        word += Unaccented[next - 0xA0];
        ++at;
    }
    // The length counts after accents are replaced: a lone "æ" has become "ae" and passes.
    if (word.size() < 2)
        return std::nullopt;
    return word;
}

void SortAndDropRepeats(std::vector<std::string>& words)
{
    std::ranges::sort(words);
    // std::unique drops only neighbours that are equal, hence the sort before it.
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
                if (auto word = PlainWord(line))
                    words.push_back(*std::move(word));
            }
        }
    }
    SortAndDropRepeats(words);
    return words;
}

SortedWords ReadDictionary(const ContentFolders& folders)
{
    auto words =
        ReadScowl(folders, {"english", "american", "british", "variant_1", "variant_2", "british_variant_1"}, 70);
    for (auto& word : folders.Words("more-words.txt")) {
        // An accented word is refused here, not changed as in ReadScowl, since the result must
        // equal what was read.
        if (PlainWord(word) != word)
            throw std::runtime_error(fmt::format("more-words.txt: \"{}\" is not a word of letters a to z", word));
        words.push_back(std::move(word));
    }
    SortAndDropRepeats(words);
    return words;
}

SortedWords FindOffensiveWords(const ContentFolders& folders, const SortedWords& dictionary)
{
    SortedWords found;
    for (auto entry : folders.Words("offensive.txt")) {
        const bool isPrefix = entry.ends_with('*');
        if (isPrefix)
            entry.pop_back();
        // Words with the same beginning stand together in sorted order, so the walk ends at the
        // first that does not match. "cat*" takes "cat" and "category", while "cat" takes itself
        // alone. An entry that the dictionary lacks adds nothing.
        for (auto word = std::ranges::lower_bound(dictionary, entry);
             word != dictionary.end() && (isPrefix ? word->starts_with(entry) : *word == entry); ++word)
            found.push_back(*word);
    }
    // Entries may overlap: "cat*" and "cats" both find "cats".
    SortAndDropRepeats(found);
    return found;
}

void ShipDictionary(const ContentFolders& folders)
{
    // Both files come from this one list, so each offensive word is in the dictionary file too.
    const auto dictionary = ReadDictionary(folders);
    folders.Ship(LevelResources::DictionaryWords, ".txt", fmt::to_string(fmt::join(dictionary, "\n")));
    folders.Ship(LevelResources::OffensiveWords, ".json",
                 ToJson(WordOffensiveData{FindOffensiveWords(folders, dictionary)}));
}

} // namespace quorvel
