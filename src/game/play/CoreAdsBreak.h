#pragma once

#include "engine/core/PerRun.h"
#include "engine/motion/Routine.h"
#include "game/play/rules/AdsBreakClock.h"

namespace quorvel {

class GameCore;

/// The timer of the ad break that may interrupt a level, and the flags that it shares with the ads policy.
class CoreAdsBreak {
public:
    /// No finger is on the wheel.
    static inline RunValue<bool> FinishSwipe = true;
    /// Blocks further breaks until the ads policy clears it.
    static inline RunValue<bool> HasShownAdsBreak;
    /// Seconds of play before a break is due. There are no breaks unless it is above 0.
    static inline RunValue<int> WAIT_TIME = -1;
    static inline RunValue<bool> TriggerAdsBreakInLastWord;
    /// The player is in a level.
    static inline RunValue<bool> IsInAP;
    /// The level is won and its end is running.
    static inline RunValue<bool> IsInGO;
    static inline RunValue<bool> HasWatchRwdAd;

    static bool IsEnableAdsBreak() { return WAIT_TIME > 0; }
    static bool IsShowingAdsBreak();
    static bool IsCanShowInterstitialGO();

    void StartAdsBreakTimer(bool isResume);
    /// Stores where it stands, or zero, for the next start that resumes.
    void StopAdsBreakTimer(bool resetTime);
    void IncreaseAttemptsTime();

protected:
    explicit CoreAdsBreak(GameCore& core) : core(core) {}

    AdsBreakClock adsBreak;
    RoutineHandle ieAdsBreakTimer;

private:
    bool HasAdsBreaks() const;
    Routine IEAdsBreakTimer();

    GameCore& core;
};

} // namespace quorvel
