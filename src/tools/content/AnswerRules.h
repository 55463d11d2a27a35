#pragma once

#include "engine/core/Result.h"
#include "game/levels/WordLevelData.h"
#include "tools/content/Lexicon.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quorvel {

/// Which words may be answers, and what a level's words must be so that no guess a player would try first is refused.
class AnswerRules {
public:
    explicit AnswerRules(const ContentFolders& folders);

    /// Why the lower-case word may not be an answer, or nothing when it may.
    std::optional<std::string> Refusal(const std::string& word) const;

    /// Whether the letters, in any case, spell an everyday word of three letters.
    bool SpellsShortWord(std::string_view wheel) const;

    /// The answers of a level whose words are prepared. A level that is planned without three-letter answers must have
    /// none; any other has one whenever its wheel spells an everyday word of three letters.
    Status Check(const WordLevelData& level, bool isPlannedWithoutShortWords) const;

    /// The words of the dictionary that never count.
    const SortedWords& Offensive() const { return offensive; }

private:
    SortedWords offensive;
    std::set<std::string> barred;
    std::set<std::string> grim;
    std::set<std::string> otherwiseSpelt;
    std::vector<std::string> shortWords;
};

} // namespace quorvel
