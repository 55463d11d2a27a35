#pragma once

#include "tools/content/Lexicon.h"
#include "tools/content/WordNet.h"

#include <optional>

namespace quorvel {

/// What words mean: our own texts where meanings.txt has them, else WordNet's.
class Meanings {
public:
    /// The most characters that a meaning has, with its part of speech.
    static constexpr std::size_t LongestMeaning = 140;

    Meanings(const ContentFolders& folders, SortedWords offensive);

    /// Whether the word, or one of its regular forms, is a word of the text: "leap" is in "by leaps and bounds".
    static bool Names(std::string_view text, std::string_view word);

    /// At most three, commonest first, each like "(noun) a young cat", with no usage note and not explaining the word
    /// by itself. An inflected form names its base word.
    std::vector<std::string> Of(const std::string& word) const;

private:
    struct Candidate {
        std::string text;
        int count = 0;
        /// Its place among the word's senses of one part of speech.
        int rank = 0;
        PartOfSpeech part = PartOfSpeech::Noun;
    };

    std::vector<Candidate> SensesOf(std::string_view word, PartOfSpeech part) const;
    std::optional<Candidate> AsInflection(const std::string& word, PartOfSpeech part, bool hasOwnSenses) const;
    bool IsFit(std::string_view definition) const;

    WordNet wordNet;
    SortedWords offensive;
    std::vector<std::string> unfitPhrases;
    std::unordered_map<std::string, std::vector<std::string>> ourOwn;
};

} // namespace quorvel
