#pragma once

namespace quorvel {

/// When an ad break is due: with the third guess after the wait, or half a minute later without one.
struct AdsBreakClock {
    static constexpr int MIN_ATTEMPTS_TIMES = 3;
    static constexpr int BONUS_WAIT_TIME = 30;

    /// Seconds of play so far.
    int adsBreakWaitTime = 0;
    /// Guesses since the wait ended.
    int attemptsTimes = 0;

    static AdsBreakClock Load();
    void Save() const;

    /// False for a guess that comes before the wait is over, which does not count.
    bool CountAttempt(int wait);
    bool IsDueByAttempts() const { return attemptsTimes >= MIN_ATTEMPTS_TIMES; }
    bool IsOverdue(int wait) const { return adsBreakWaitTime - BONUS_WAIT_TIME >= wait; }
};

} // namespace quorvel
