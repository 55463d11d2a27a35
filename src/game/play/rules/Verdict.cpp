/*
 * Sorts a guess into one verdict by tests whose order matters: refusal, board words, bonus words,
 * then length.
 */
#include "game/play/rules/Verdict.h"

namespace quorvel {

Verdict JudgeGuess(const std::string& guess, const RunningLevel& level, const GuessRules& rules)
{
    // An empty guess passes the length test, so it can end as Nothing instead of Refused.
    if ((!guess.empty() && std::ssize(guess) < rules.shortestWord) || rules.isTutorialWrong)
        return Verdict::Refused;
    if (level.revealedWords.contains(guess))
        return level.IsFound(guess) ? Verdict::RepeatedWord : Verdict::NewWord;
    if (rules.isBonusWord(guess))
        return std::ranges::count(level.foundBonusWord, guess) ? Verdict::RepeatedBonusWord : Verdict::NewBonusWord;
    return guess.size() >= 2 ? Verdict::NoWord : Verdict::Nothing;
}

} // namespace quorvel
