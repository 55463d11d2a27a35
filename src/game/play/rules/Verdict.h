#pragma once

#include "game/play/rules/RunningLevel.h"

#include <functional>

namespace quorvel {

enum class Verdict {
    /// Shorter than every word of the level, or not the word that the tutorial asks for.
    Refused,
    /// Less than two letters, and not refused.
    Nothing,
    NoWord,
    NewBonusWord,
    RepeatedBonusWord,
    NewWord,
    RepeatedWord,
};

struct GuessRules {
    int shortestWord = 0;
    bool isTutorialWrong = false;
    /// Asked only about a guess that is not on the board.
    std::function<bool(const std::string&)> isBonusWord;
};

Verdict JudgeGuess(const std::string& guess, const RunningLevel& level, const GuessRules& rules);

} // namespace quorvel
