/*
 * Answers questions about the words of the running level and works out its scores. Found words
 * come from the level's own marks, completed words from the board, and the two can differ for a
 * moment while a guess is being handled. Nothing is cached, so each answer reflects the state at
 * the time of the call.
 */
#include "game/board/ResultDisplay.h"
#include "game/play/CoreGuesses.h"
#include "game/play/GameCore.h"
#include "game/play/rules/Scores.h"

namespace quorvel {

std::vector<std::string> CoreGuesses::GetRevealedWords() const
{
    return core.level.FoundWords();
}

const std::vector<std::string>& CoreGuesses::FoundBonusWords() const
{
    return core.level.foundBonusWord;
}

bool CoreGuesses::IsWordRevealed(const std::string& word) const
{
    return core.Board().IsWordIsShowCheckDictionary(word);
}

int CoreGuesses::GetTotalWordsInLevel() const
{
    return core.level.WordCount();
}

// Asks the board and not the level's marks, so a word completed by crossing letters counts before
// it is marked. The streak counting relies on this.
int CoreGuesses::GetTotalWordUnlocked() const
{
    int count = 0;
    for (int w = 0; w < core.level.WordCount(); ++w)
        count += core.Board().IsWordIsShow(w);
    return count;
}

int CoreGuesses::GetNumberWordFoundClassic() const
{
    return core.levelData.ClassicWordFoundCount;
}

std::optional<std::string> CoreGuesses::FindFirstUnrevealWord() const
{
    for (const auto& [word, isFound] : core.level.revealedWords) {
        if (!isFound)
            return word;
    }
    return {};
}

bool CoreGuesses::SetWordRevealed(const std::string& word)
{
    // A word that the level does not have is ignored; at is reached only after contains has
    // confirmed the entry.
    if (core.level.revealedWords.contains(word))
        core.level.revealedWords.at(word) = true;
    return false;
}

void CoreGuesses::ResetRevealWord()
{
    for (auto& [word, isFound] : core.level.revealedWords)
        isFound = false;
}

const std::vector<int>& CoreGuesses::GetCorrectStreak() const
{
    return core.Counters().CorrectStreak;
}

int CoreGuesses::GetTotalBrilliantScoreInLevel() const
{
    // Takes all the level's words as found, where GetBrillianceScoreAP takes only those complete
    // on the board. The two agree once every word shows.
    return BrillianceScore(core.Levels(), GetTotalWordsInLevel(), core.Counters().BonusWordFound, GetCorrectStreak());
}

int CoreGuesses::GetBrillianceScoreAP() const
{
    return BrillianceScore(core.Levels(), GetTotalWordUnlocked(), core.Counters().BonusWordFound, GetCorrectStreak());
}

int CoreGuesses::GetTotalTournamentScoreInLevel() const
{
    // Each word is worth one point, so 2 bonus words in a level of 8 words make 10.
    return core.Counters().BonusWordFound + GetTotalWordsInLevel();
}

} // namespace quorvel
