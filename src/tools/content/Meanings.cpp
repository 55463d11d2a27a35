#include "tools/content/Meanings.h"

#include "game/levels/WordText.h"
#include "tools/content/Inflections.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace quorvel {

namespace {

constexpr std::size_t MostMeanings = 3;

std::string Label(PartOfSpeech part)
{
    constexpr const char* labels[] = {"(noun) ", "(verb) ", "(adjective) ", "(adverb) "};
    return labels[static_cast<int>(part)];
}

/// Words in -er and -est that have senses of their own are seldom comparatives: "offer", "earnest".
bool CanTake(PartOfSpeech part, Ending ending, bool hasOwnSenses)
{
    switch (ending) {
    case Ending::S: return part == PartOfSpeech::Noun || part == PartOfSpeech::Verb;
    case Ending::Ed:
    case Ending::Ing: return part == PartOfSpeech::Verb;
    default: return part == PartOfSpeech::Adjective && !hasOwnSenses;
    }
}

/// WordNet's definition without its usage notes ("`rattling' is informal", which quote a word with a backtick) and
/// without the parts that explain the word by itself; nothing when no part is left. WordNet opens its quotations with
/// a backtick.
std::optional<std::string> Tidied(std::string_view definition, std::string_view word)
{
    // A field of knowledge, such as "(astronomy)", is no help to a player.
    if (definition.starts_with('(') && definition.find(") ") != definition.npos)
        definition.remove_prefix(definition.find(") ") + 2);
    std::vector<std::string_view> parts;
    for (auto part : CutAt(definition, "; ")) {
        // An "e.g." at the end is all that is left of the example that followed it.
        if (part.ends_with(","))
            part.remove_suffix(1);
        if (part.ends_with("e.g.")) {
            part.remove_suffix(4);
            while (part.ends_with(' ') || part.ends_with(','))
                part.remove_suffix(1);
        }
        if (part.find('`') == part.npos && !Meanings::Names(part, word) && !part.empty())
            parts.push_back(part);
    }
    if (parts.empty())
        return std::nullopt;
    // WordNet's text ends at a quotation mark, even one inside brackets.
    auto text = fmt::to_string(fmt::join(parts, "; "));
    if (std::ranges::count(text, '(') > std::ranges::count(text, ')'))
        text.resize(text.find_last_not_of(" (", text.rfind('(')) + 1);
    return text;
}

/// A meaning shown whole on the definition screen: too long a one ends at the last break that makes it fit, or is left
/// out when none does.
std::optional<std::string> Shortened(std::string text)
{
    constexpr std::string_view breaks[] = {"; ", ", ", " (", " especially ", " usually ", " typically "};
    constexpr std::size_t shortest = 20;
    if (text.size() <= Meanings::LongestMeaning)
        return text;
    // No break inside brackets, which would leave one open.
    const auto isOutsideBrackets = [&](std::size_t at) {
        return std::ranges::count(text.substr(0, at), '(') == std::ranges::count(text.substr(0, at), ')');
    };
    std::size_t cut = 0;
    for (const auto at : breaks) {
        for (auto found = text.rfind(at, Meanings::LongestMeaning); found != text.npos && found > cut;
             found = found == 0 ? text.npos : text.rfind(at, found - 1)) {
            if (isOutsideBrackets(found)) {
                cut = found;
                break;
            }
        }
    }
    if (cut < shortest)
        return std::nullopt;
    text.resize(text.find_last_not_of(" ,;:", cut - 1) + 1);
    return text;
}

} // namespace

Meanings::Meanings(const ContentFolders& folders, SortedWords offensive)
    : wordNet(folders.wordNet), offensive(std::move(offensive)), unfitPhrases(folders.Entries("unfit-senses.txt"))
{
    for (const auto& line : folders.Entries("meanings.txt")) {
        const auto colon = line.find(": ");
        const auto texts = CutAt(std::string_view(line).substr(std::min(colon, line.size() - 1) + 1), " |");
        if (colon == line.npos || texts.size() > MostMeanings)
            throw std::runtime_error(fmt::format("meanings.txt: not a word and one to three meanings: {}", line));
        for (const auto text : texts)
            ourOwn[line.substr(0, colon)].emplace_back(text.substr(1));
    }
}

bool Meanings::Names(std::string_view text, std::string_view word)
{
    constexpr std::string_view endings[] = {"", "s", "es", "d", "ed", "ing", "ly"};
    const auto isLetter = [](char letter) { return letter >= 'a' && letter <= 'z'; };
    for (auto at = text.find(word); at != text.npos; at = text.find(word, at + 1)) {
        const auto end = at + word.size();
        if (at > 0 && isLetter(text[at - 1]))
            continue;
        for (const auto ending : endings) {
            const auto next = end + ending.size();
            if (text.substr(end, ending.size()) == ending && (next == text.size() || !isLetter(text[next])))
                return true;
        }
    }
    return false;
}

std::vector<std::string> Meanings::Of(const std::string& word) const
{
    if (const auto own = ourOwn.find(word); own != ourOwn.end())
        return own->second;
    if (std::ranges::binary_search(offensive, word))
        return {};

    std::vector<Candidate> candidates;
    for (const auto part : PartsOfSpeech)
        std::ranges::move(SensesOf(word, part), std::back_inserter(candidates));
    const bool hasOwnSenses = !candidates.empty();
    for (const auto part : PartsOfSpeech) {
        if (auto inflection = AsInflection(word, part, hasOwnSenses))
            candidates.push_back(std::move(*inflection));
    }
    std::ranges::stable_sort(candidates, {}, [](const Candidate& one) { return std::tuple(-one.count, one.rank); });

    // Beside senses that are known to be in use, the others are curiosities. But the sample of texts has few
    // everyday things in it, so a word's first sense as a noun stays, unless the word is known as an irregular form
    // of a verb: nobody means the coin by "sent".
    const bool isVerbForm = std::ranges::any_of(wordNet.IrregularBases(word, PartOfSpeech::Verb),
                                                [&](std::string_view base) { return base != word; });
    std::vector<std::string> texts;
    for (const auto& candidate : candidates) {
        const bool isWorthTelling = candidate.count > 0 || candidates.front().count == 0 ||
                                    (candidate.part == PartOfSpeech::Noun && candidate.rank == 0 && !isVerbForm);
        auto text = Shortened(Label(candidate.part) + candidate.text);
        if (isWorthTelling && text && texts.size() < MostMeanings)
            texts.push_back(*std::move(text));
    }
    return texts;
}

std::vector<Meanings::Candidate> Meanings::SensesOf(std::string_view word, PartOfSpeech part) const
{
    std::vector<Candidate> fit;
    const auto senses = wordNet.SensesOf(word, part);
    if (const auto own = ourOwn.find(std::string(word)); own != ourOwn.end()) {
        for (const auto& text : own->second) {
            if (text.starts_with(Label(part)))
                fit.push_back({text.substr(Label(part).size()), senses.empty() ? 0 : senses.front().Count, 0, part});
        }
        if (!fit.empty())
            return fit;
    }
    for (const auto& [definition, count] : senses) {
        auto text = Tidied(definition, word);
        if (fit.size() < MostMeanings && IsFit(definition) && text)
            fit.push_back({*std::move(text), count, static_cast<int>(fit.size()), part});
    }
    return fit;
}

std::optional<Meanings::Candidate> Meanings::AsInflection(const std::string& word, PartOfSpeech part,
                                                          bool hasOwnSenses) const
{
    const auto irregular = wordNet.IrregularBases(word, part);
    std::vector<std::string> bases(irregular.begin(), irregular.end());
    if (bases.empty()) {
        for (const auto& [stem, ending] : GuessStems(word)) {
            if (CanTake(part, ending, hasOwnSenses))
                bases.push_back(stem);
        }
    }
    for (const auto& base : bases) {
        auto senses = SensesOf(base, part);
        // "Attached" is not explained by "cause to be attached".
        std::erase_if(senses, [&](const Candidate& sense) { return Meanings::Names(sense.text, word); });
        if (base == word || senses.empty() || std::ranges::binary_search(offensive, base))
            continue;
        auto& sense = senses.front();
        sense.text = fmt::format("{} of {}: {}", part == PartOfSpeech::Noun ? "plural" : "form", base, sense.text);
        return std::move(sense);
    }
    return std::nullopt;
}

bool Meanings::IsFit(std::string_view definition) const
{
    return !definition.empty() && std::ranges::none_of(unfitPhrases, [&](const std::string& phrase) {
        return definition.find(phrase) != definition.npos;
    });
}

} // namespace quorvel
