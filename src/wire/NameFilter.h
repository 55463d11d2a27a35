#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::wire {

/// The longest player name that others are shown, in UTF-16 units.
inline constexpr std::size_t MaxLengthPlayerName = 18;
/// The longest team name, in UTF-16 units: a team's name is made in the form that others are shown.
inline constexpr std::size_t MaxLengthTeamName = 15;
/// The shortest team name that a player makes, in characters, blanks at its ends not counted.
inline constexpr std::size_t MinLengthTeamName = 3;
/// Whether a team's name is long enough: `MinLengthTeamName` characters or more once trimmed of blanks.
bool IsLongEnoughTeamName(std::string_view name);

/// A name as others are shown it: without control or format characters (direction overrides, zero-width marks,
/// line breaks) and cut to at most `units` UTF-16 units, never inside a character. Markup is left to where it is shown.
std::string ShownName(std::string_view name, std::size_t units = MaxLengthPlayerName);

/// The filter of offensive words in what players type: names of players and teams, and team chat. Each listed word
/// is found in any case, on its own or with one "s" after it, as a whole word or between underscores; any word that
/// holds the fixed stem is found whole.
class NameOffensive {
public:
    static constexpr std::string_view CensoredText = "***";
    /// The word list resource: plain words, one a line.
    static constexpr std::string_view Resource = "services/NameOffensive";

    /// Reads the word list resource; an error when it cannot be read, and the list is left empty.
    Status LoadFile();
    /// Takes the words of `list`, one a line; trailing white space is no part of a word, and an empty line no word.
    void Load(std::string_view list);

    bool IsContainsNameOffensive(std::string_view text) const;
    /// The text with every match of each word, in list order, replaced by "***".
    std::string ProcessOffensiveMessage(std::string_view text) const;

    const std::vector<std::string>& ListWord() const { return words; }

private:
    /// Each word folded to lower case, as code points.
    std::vector<std::u32string> folded;
    std::vector<std::string> words;
};

} // namespace quorvel::wire
