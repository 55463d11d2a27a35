#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvel {

enum class PartOfSpeech { Noun, Verb, Adjective, Adverb };
inline constexpr std::array PartsOfSpeech = {PartOfSpeech::Noun, PartOfSpeech::Verb, PartOfSpeech::Adjective,
                                             PartOfSpeech::Adverb};

/// WordNet's database files, for plain words of a playable length. What it gives are views into itself.
class WordNet {
public:
    struct Sense {
        /// Without the examples.
        std::string_view Definition;
        /// How often the sense was met in WordNet's sample of texts. For most it is 0.
        int Count = 0;
    };

    /// Throws when a file is missing.
    explicit WordNet(const std::filesystem::path& folder);
    WordNet(const WordNet&) = delete;

    /// Commonest first, less those in which the word is a name or an abbreviation, or is marked as an insult or as
    /// obscene.
    std::vector<Sense> SensesOf(std::string_view word, PartOfSpeech part) const;

    /// "mice" gives "mouse". A word that only looks inflected, such as "seed", gives itself.
    std::vector<std::string_view> IrregularBases(std::string_view word, PartOfSpeech part) const;

private:
    /// Whole lines, by their first word.
    using Lines = std::unordered_map<std::string_view, std::string_view>;

    struct Part {
        std::string data;
        std::string indexText;
        std::string exceptionsText;
        Lines index;
        Lines exceptions;
        /// By word, largest first.
        std::unordered_map<std::string, std::vector<int>> counts;
    };

    void ReadCounts(std::string_view text);

    std::array<Part, PartsOfSpeech.size()> parts;
};

} // namespace quorvel
