#include "wire/NameFilter.h"

#include "engine/storage/Resources.h"
#include "engine/text/Utf8.h"

#include <optional>

namespace quorvel::wire {
namespace {

constexpr std::u32string_view Stem = U"fuck";

/// Lower case for the scripts that players type names in: Latin, Greek and Cyrillic.
char32_t Fold(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c < 0x80)
        return c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178) {
        // Latin Extended-A pairs upper and lower case, even first from 0x100 to 0x137, odd first from 0x139.
        const bool oddFirst = (c >= 0x139 && c <= 0x148) || c >= 0x179;
        return (c % 2 == 1) == oddFirst ? c + 1 : c;
    }
    return c;
}

/// Letters, digits and connectors: what a word is made of. Beyond ASCII, everything but spaces, punctuation and
/// symbols counts as a letter.
bool IsWordCharacter(char32_t c)
{
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
    if (c <= 0xBF || c == 0xD7 || c == 0xF7)
        return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA;
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40 && c != 0xFF3F) ||
        (c >= 0xFF5B && c <= 0xFF65) || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0x1F000 && c <= 0x1FAFF))
        return c == 0x203F || c == 0x2040 || c == 0x2054;
    return true;
}

struct Text {
    std::u32string original;
    std::u32string folded;
    std::vector<bool> word;
    /// For each place where a whole word begins that holds the stem, where that word ends; 0 elsewhere. The same for
    /// every listed word, so found once.
    std::vector<std::size_t> stemEnds;

    explicit Text(std::u32string text) : original(std::move(text))
    {
        folded.reserve(original.size());
        word.reserve(original.size());
        for (const char32_t c : original) {
            folded.push_back(Fold(c));
            word.push_back(IsWordCharacter(c));
        }
        stemEnds.assign(original.size() + 1, 0);
        for (std::size_t at = 0; at < original.size();) {
            if (!IsWord(at)) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (IsWord(end))
                ++end;
            if (std::u32string_view(folded).substr(at, end - at).find(Stem) != std::u32string_view::npos)
                stemEnds[at] = end;
            at = end;
        }
    }

    bool IsWord(std::size_t at) const { return at < word.size() && word[at]; }
    bool Boundary(std::size_t at) const { return (at > 0 && IsWord(at - 1)) != IsWord(at); }
    bool Underscore(std::size_t at) const { return at < original.size() && original[at] == U'_'; }
};

struct Match {
    std::size_t begin = 0;
    std::size_t end = 0;
};

/// The listed word from `at`, with one "s" after it when it has one, when it starts at a word boundary or after "_"
/// and ends at one or before "_".
std::optional<Match> ListedWordAt(const Text& text, std::u32string_view listed, std::size_t at)
{
    if (std::u32string_view(text.folded).substr(at, listed.size()) != listed)
        return std::nullopt;
    if (!text.Boundary(at) && !(at > 0 && text.Underscore(at - 1)))
        return std::nullopt;
    const std::size_t end = at + listed.size();
    const auto endsWell = [&](std::size_t after) { return text.Boundary(after) || text.Underscore(after); };
    if (end < text.folded.size() && text.folded[end] == U's' && endsWell(end + 1))
        return Match{at, end + 1};
    if (endsWell(end))
        return Match{at, end};
    return std::nullopt;
}

/// The first match of the listed word's expression at or after `from`: leftmost first, the stem before the word.
std::optional<Match> Find(const Text& text, std::u32string_view listed, std::size_t from)
{
    for (std::size_t at = from; at <= text.original.size(); ++at) {
        if (const std::size_t end = text.stemEnds[at])
            return Match{at, end};
        if (auto found = ListedWordAt(text, listed, at))
            return found;
    }
    return std::nullopt;
}

std::u32string Folded(std::string_view word)
{
    std::u32string folded = DecodeUtf8(word);
    for (char32_t& c : folded)
        c = Fold(c);
    return folded;
}

/// Control characters, and the format characters that change how the text around them shows.
bool IsHidden(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    return c == 0xAD || (c >= 0x600 && c <= 0x605) || c == 0x61C || c == 0x6DD || c == 0x70F || c == 0x8E2 ||
           c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) || c == 0x110BD ||
           c == 0x110CD || (c >= 0x13430 && c <= 0x1343F) || (c >= 0x1BCA0 && c <= 0x1BCA3) ||
           (c >= 0x1D173 && c <= 0x1D17A) || c == 0xE0001 || (c >= 0xE0020 && c <= 0xE007F);
}

} // namespace

std::string ShownName(std::string_view name, std::size_t units)
{
    std::u32string shown;
    std::size_t used = 0;
    for (const char32_t c : DecodeUtf8(name)) {
        if (IsHidden(c))
            continue;
        const std::size_t width = c >= 0x10000 ? 2 : 1;
        if (used + width > units)
            break;
        used += width;
        shown.push_back(c);
    }
    return EncodeUtf8(shown);
}

bool IsLongEnoughTeamName(std::string_view name)
{
    constexpr std::string_view Blanks = " \t\r\n\v\f";
    const std::size_t first = name.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return false;
    const std::string_view trimmed = name.substr(first, name.find_last_not_of(Blanks) - first + 1);
    return DecodeUtf8(trimmed).size() >= MinLengthTeamName;
}

Status NameOffensive::LoadFile()
{
    const std::optional<std::string> list = Resources::LoadText(Resource);
    Load(list.value_or(""));
    if (!list)
        return Error{"The list of offensive words, " + std::string(Resource) + ", is missing"};
    return {};
}

void NameOffensive::Load(std::string_view list)
{
    words.clear();
    folded.clear();
    while (!list.empty()) {
        const std::size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
        while (!line.empty() && std::string_view(" \t\r\v\f").find(line.back()) != std::string_view::npos)
            line.remove_suffix(1);
        // An empty word would match at every word boundary, refusing every name.
        if (line.empty())
            continue;
        words.emplace_back(line);
        folded.push_back(Folded(line));
    }
}

bool NameOffensive::IsContainsNameOffensive(std::string_view text) const
{
    if (folded.empty())
        return false;
    const Text decoded(DecodeUtf8(text));
    for (const std::u32string& listed : folded) {
        if (Find(decoded, listed, 0))
            return true;
    }
    return false;
}

std::string NameOffensive::ProcessOffensiveMessage(std::string_view text) const
{
    static const std::u32string censored = DecodeUtf8(CensoredText);
    // Each word is looked for in the text as the words before it left it: read again only after a replacement.
    std::optional<Text> current(std::in_place, DecodeUtf8(text));
    for (const std::u32string& listed : folded) {
        std::optional<Match> found = Find(*current, listed, 0);
        if (!found)
            continue;
        std::u32string replaced;
        std::size_t from = 0;
        for (; found; found = Find(*current, listed, from)) {
            replaced.append(current->original, from, found->begin - from);
            replaced += censored;
            from = found->end;
        }
        replaced.append(current->original, from);
        current.emplace(std::move(replaced));
    }
    return EncodeUtf8(current->original);
}

} // namespace quorvel::wire
