#include "tools/content/WordNet.h"

#include "engine/storage/Files.h"
#include "game/levels/WordText.h"
#include "tools/content/LevelRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace quorvel {

namespace {

constexpr const char* FileNames[] = {"noun", "verb", "adj", "adv"};

/// Pointers to the usage domains "disparagement", "ethnic slur" and "obscenity".
constexpr std::string_view OffensiveMarks[] = {";u 06717170", ";u 06718862", ";u 07124340"};

int Number(std::string_view digits)
{
    return std::stoi(std::string(digits));
}

std::string_view UpTo(std::string_view text, std::string_view end)
{
    return text.substr(0, text.find(end));
}

std::string_view WithoutLooseEnds(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, text.find_last_not_of(" ;:,") + 1);
}

std::unordered_map<std::string_view, std::string_view> ByFirstWord(std::string_view text)
{
    std::unordered_map<std::string_view, std::string_view> lines;
    for (const auto line : CutAt(text, "\n")) {
        const auto word = UpTo(line, " ");
        if (!word.empty() && std::ssize(word) <= LevelRules::LargestWheel)
            lines.emplace(word, WithoutLooseEnds(line));
    }
    return lines;
}

/// A line of a data file lists the sense's words as they are written, with "(p)" or the like after some adjectives.
bool HasInLowerCase(std::string_view head, std::string_view word)
{
    return head.find(fmt::format(" {} ", word)) != head.npos || head.find(fmt::format(" {}(", word)) != head.npos;
}

} // namespace

WordNet::WordNet(const std::filesystem::path& folder)
{
    for (std::size_t number = 0; number < parts.size(); ++number) {
        auto& part = parts[number];
        part.data = *ReadFile(folder / fmt::format("data.{}", FileNames[number]));
        part.indexText = *ReadFile(folder / fmt::format("index.{}", FileNames[number]));
        part.exceptionsText = *ReadFile(folder / fmt::format("{}.exc", FileNames[number]));
        part.index = ByFirstWord(part.indexText);
        part.exceptions = ByFirstWord(part.exceptionsText);
    }
    ReadCounts(*ReadFile(folder / "cntlist.rev"));
}

// A line is "cat%1:05:00:: 1 18": the word, its part of speech (5 is a kind of adjective), the sense's number and its
// count. The numbers are an older edition's, but the index lists senses by falling count, so sorting lines them up.
void WordNet::ReadCounts(std::string_view text)
{
    for (const auto line : CutAt(text, "\n")) {
        const auto word = UpTo(line, "%");
        if (word.size() == line.size())
            continue;
        const int kind = line.at(word.size() + 1) - '1';
        auto& counts = parts.at(kind == 4 ? 2 : kind).counts[std::string(word)];
        counts.push_back(Number(line.substr(line.rfind(' '))));
        std::ranges::sort(counts, std::greater());
    }
}

std::vector<WordNet::Sense> WordNet::SensesOf(std::string_view word, PartOfSpeech partOfSpeech) const
{
    const auto& part = parts[static_cast<int>(partOfSpeech)];
    const auto entry = part.index.find(word);
    if (entry == part.index.end())
        return {};
    const auto counted = part.counts.find(std::string(word));
    auto counts = counted == part.counts.end() ? std::vector<int>() : counted->second;

    // The third field is the number of senses, and the line ends with their offsets in the data file.
    const auto fields = CutAt(entry->second, " ");
    counts.resize(Number(fields.at(2)));

    std::vector<Sense> senses;
    for (std::size_t sense = 0; sense < counts.size(); ++sense) {
        const auto offset = Number(fields.at(fields.size() - counts.size() + sense));
        const auto line = UpTo(std::string_view(part.data).substr(offset), "\n");
        const auto head = UpTo(line, "| ");
        const auto isMarked = [&](std::string_view mark) { return head.find(mark) != head.npos; };
        if (HasInLowerCase(head, word) && std::ranges::none_of(OffensiveMarks, isMarked))
            senses.push_back({WithoutLooseEnds(UpTo(line.substr(head.size() + 2), "\"")), counts[sense]});
    }
    return senses;
}

std::vector<std::string_view> WordNet::IrregularBases(std::string_view word, PartOfSpeech part) const
{
    const auto& exceptions = parts[static_cast<int>(part)].exceptions;
    const auto line = exceptions.find(word);
    return line == exceptions.end() ? std::vector<std::string_view>()
                                    : CutAt(line->second.substr(word.size() + 1), " ");
}

} // namespace quorvel
