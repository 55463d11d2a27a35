#pragma once

#include "engine/core/DateTime.h"
#include "game/ports/Port.h"

namespace quorvel {

struct WordRacePort {
    virtual ~WordRacePort() = default;

    /// Whether a race starts on the calendar day of `date`, for the notification plan.
    virtual bool CanPushNotif(DateTime date) const { return false; }
    /// A race is on: scores may be posted.
    virtual bool IsEnable() const { return false; }

    virtual void AddScore(int score, bool isRunAnim) {}
    virtual void StartNewRace(Action callback) { Run(callback); }
    /// Joins a race if one is on.
    virtual void IncreaseWatchAdsTimes() {}
    /// Settles a finished race at once: it is reset.
    virtual void AutoClaimReward() {}
};

} // namespace quorvel
