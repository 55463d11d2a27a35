#pragma once

#include "Features.h"
#include "game/board/ResultDisplay.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "support/EngineTest.h"

namespace quorvel {

/// The game's world with no screens. Every feature is a fake that writes down what it is told.
class PlayTest : public EngineTest {
protected:
    /// A level of many crossing words.
    static constexpr int BigLevel = 61;

    PlayTest() { Launch(); }

    static GameCore& Core() { return *GameCore::Instance(); }
    static UserProfile& Profile() { return Core().Profile(); }
    static ResultDisplay& Board() { return Core().Board(); }
    static std::vector<std::string> Words() { return Core().CurrentLevel().Words; }

    /// Closes the game as a player would, and starts it again.
    void Relaunch();
    /// The same with no chance to save.
    void Kill();

    /// Makes it the profile's current level, and plays it.
    void Play(int level);
    /// The profile's current level, or today's challenge.
    void Play(GameMode mode);
    /// Holds the level paused for a moment, as a popup does.
    void PauseAndResume();
    void PassMidnight();

    /// With the pointer, over the wheel.
    void Swipe(const std::string& word);
    /// Up to the frame in which the last word is accepted.
    void SwipeAllWords();
    void WinLevel();

    /// One sign for each tile: its letter, "*" for a star or "." when it is hidden.
    static std::string Picture();
    static int HiddenTiles();
    /// One that the level's wheel can spell.
    static std::string BonusWord();

    Features features;

private:
    void Launch();
};

/// For what holds in both modes.
class PlayInBothModes : public PlayTest, public ::testing::WithParamInterface<GameMode> {
protected:
    PlayInBothModes() { Profile().SetCurrentLevel(BigLevel); }
};

} // namespace quorvel
