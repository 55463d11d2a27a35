#pragma once

#include "engine/data/OrderedMap.h"
#include "game/hubs/GameTypes.h"
#include "game/levels/WordLevelData.h"
#include "game/play/rules/DailyDay.h"

namespace quorvel {

/// What a letter's entry holds, in a save too.
namespace LetterState {
inline constexpr int Hidden = 0;
inline constexpr int Shown = 1;
/// By a bee, and still hidden.
inline constexpr int Marked = 2;
} // namespace LetterState

/// A level only ever moves forward through these, which is why no step of its end can run twice.
enum class LevelPhase {
    /// Nothing is loaded, or the level was refused.
    None,
    Loaded,
    Playing,
    /// Every word shows; an interstitial may be running.
    Won,
    /// The features have been told, and the board is fading.
    Booked,
    /// The level's rewards have been handed over: nothing of it is left to resume.
    Paid,
};

/// The loaded level, and what the player has found of it.
struct RunningLevel {
    RunningLevel() = default;
    /// Takes a prepared level.
    RunningLevel(WordLevelData level, GameMode mode, DailyDay day);

    WordLevelData currentLevel;
    /// As they were when it was loaded: the controller's own mode and day may move on without it.
    GameMode mode = GameMode::Classic;
    DailyDay day;
    LevelPhase phase = LevelPhase::None;
    /// The win is in the features' books, perhaps since an earlier run of the app.
    bool isBooked = false;
    /// Caught, but not yet at the star bar.
    int butterfliesInFlight = 0;

    OrderedMap<std::string, bool> revealedWords;
    OrderedMap<std::string, std::vector<int>> revealedCharacter;
    /// In the order they were found.
    std::vector<std::string> foundBonusWord;

    bool IsDaily() const { return mode == GameMode::DailyChallenge; }
    /// Guesses and boosters count.
    bool IsInPlay() const { return phase == LevelPhase::Playing || phase == LevelPhase::Won; }
    /// Started, and not yet paid.
    bool IsUnderWay() const { return phase > LevelPhase::Loaded && phase < LevelPhase::Paid; }

    int WordCount() const { return static_cast<int>(currentLevel.Words.size()); }
    const std::string& Word(int w) const { return currentLevel.Words.at(w); }
    bool IsLongest(const std::string& word) const { return std::ssize(word) == currentLevel.LongestWord; }
    bool IsFound(const std::string& word) const;
    /// In the level's order.
    std::vector<std::string> FoundWords() const;
    int& Letter(int w, int c) { return revealedCharacter.at(Word(w)).at(c); }

    /// With all its letters.
    void MarkFound(const std::string& word);
    /// Takes what fits the level from a save, and ignores the rest.
    void Restore(const std::vector<std::string>& foundWords, const OrderedMap<std::string, std::vector<int>>& letters);
};

} // namespace quorvel
