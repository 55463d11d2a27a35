/*
 * Tracks which words and letters of a loaded level are open, in two tables keyed by the word. The
 * constructor gives each word an entry in both, and the other methods rely on that pairing.
 */
#include "game/play/rules/RunningLevel.h"

namespace quorvel {

RunningLevel::RunningLevel(WordLevelData level, GameMode mode, DailyDay day)
    : currentLevel(std::move(level)), mode(mode), day(day), phase(LevelPhase::Loaded)
{
    for (const std::string& word : currentLevel.Words) {
        revealedWords[word] = false;
        // One state per byte of the word, all hidden; `Letter` indexes into this.
        revealedCharacter[word].assign(word.size(), LetterState::Hidden);
    }
}

bool RunningLevel::IsFound(const std::string& word) const
{
    const auto entry = revealedWords.find(word);
    return entry != revealedWords.end() && entry->second;
}

std::vector<std::string> RunningLevel::FoundWords() const
{
    std::vector<std::string> found;
    for (const auto& [word, isFound] : revealedWords) {
        if (isFound)
            found.push_back(word);
    }
    return found;
}

// The word must be one of the level's, as `at` throws for others.
void RunningLevel::MarkFound(const std::string& word)
{
    revealedWords.at(word) = true;
    std::ranges::fill(revealedCharacter.at(word), LetterState::Shown);
}

void RunningLevel::Restore(const std::vector<std::string>& foundWords,
                           const OrderedMap<std::string, std::vector<int>>& letters)
{
    const auto isState = [](int state) { return state >= LetterState::Hidden && state <= LetterState::Marked; };
    for (const auto& [word, states] : letters) {
        // A list of another length would break indexing by letter, so it is dropped whole, as is
        // one with an unknown state.
        if (revealedCharacter.contains(word) && states.size() == word.size() && std::ranges::all_of(states, isState))
            revealedCharacter.at(word) = states;
    }
    // Found words come after the letters, so that a saved hidden or marked state cannot stay on a
    // found word.
    for (const std::string& word : foundWords) {
        if (revealedWords.contains(word))
            MarkFound(word);
    }
}

} // namespace quorvel
