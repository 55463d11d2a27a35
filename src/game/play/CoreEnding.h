#pragma once

#include "engine/input/InputHold.h"
#include "engine/motion/Routine.h"

namespace quorvel {

class GameCore;

/// From the last word to the level-complete popup, or to the daily challenge's gallery.
///
/// The app may die anywhere on the way. Until the level is paid it stays saved, complete and with a note of whether
/// it has been booked, so that opening it again takes the end up where it stopped.
class CoreEnding {
public:
    /// Starts the end if every word shows. Only the first call that finds the level won does anything.
    void CheckGameWin();
    /// Plays the win sound when it is true.
    bool isWin();
    /// After the ad, or with none: books the won level if nothing has yet, and goes on to its presentation.
    void SetupGameWinAfterWatchAds(bool isResume);
    void SetupPiggyBank();
    /// For a level that is taken off before its end has run out.
    void StopEnding();

protected:
    explicit CoreEnding(GameCore& core) : core(core) {}

private:
    Routine checkWin();
    Routine DelayShowAds();
    /// Pays the level and the live features for it, once, and saves: before any ad or presentation.
    void BookWin();
    void BookLevel();
    void BookLiveFeatures();
    void HoldInput(bool isHeld);
    Routine DelayShowGameFinish(bool isResume);
    void FinishClassicLevel();
    void FinishDailyChallenge();

    GameCore& core;
    RoutineHandle checkWinRoutine;
    RoutineHandle finishRoutine;
    /// Taps wait from the booking until the presentation shows.
    InputHold endingHold;
};

} // namespace quorvel
