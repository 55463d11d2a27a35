#pragma once

#include "engine/core/DateTime.h"
#include "game/ports/BoardTokenPort.h"

namespace quorvel {

struct TournamentPort : BoardTokenPort {
    /// Whether a tournament starts on the calendar day of `date`, for the notification plan.
    virtual bool CanPushNotif(DateTime date) const { return false; }
    /// A tournament is on: scores may be posted.
    virtual bool IsEnable() const { return false; }
    virtual bool IsValidToAddScore() const { return false; }
    virtual void AddTournamentScore(int score, bool isRunAnim) {}

    virtual bool ShouldShowTutorial() const { return false; }
    virtual void SetupTutorial() {}
    /// Settles a finished tournament at once: its result screen is queued.
    virtual void AutoClaimReward() {}
};

} // namespace quorvel
