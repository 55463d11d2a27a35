#pragma once

#include "tools/content/AnswerRules.h"

#include <string>
#include <vector>

namespace quorvel {

/// A word that everybody knows, in upper case.
struct Answer {
    std::string Word;
    /// The smallest SCOWL list that has it: 10, 20 or 35.
    int Size = 0;
    /// A form in -ed or -ing, which makes a duller answer than its stem.
    bool IsInflected = false;

    bool IsCommon() const { return Size <= 20; }
};

/// The letters of one answer, and all the answers that they spell.
struct Wheel {
    /// In alphabetical order.
    std::string Letters;
    std::vector<Answer> Answers;
    /// It spells an everyday word of three letters, so that a level of it needs a three-letter answer.
    bool SpellsShortWord = false;
};

/// Every wheel that a level could have, in alphabetical order. Plain plurals are never answers: they are what
/// players find as bonus words.
std::vector<Wheel> FindWheels(const ContentFolders& folders, const AnswerRules& rules);

} // namespace quorvel
