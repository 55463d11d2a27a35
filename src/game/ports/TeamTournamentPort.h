#pragma once

#include "engine/core/DateTime.h"
#include "game/ports/BoardTokenPort.h"

namespace quorvel {

struct TeamTournamentPort : BoardTokenPort {
    /// Whether a team tournament starts on the calendar day of `date`, for the notification plan.
    virtual bool CanPushNotif(DateTime date) const { return false; }
    virtual bool IsValidToAddScore() const { return false; }
    virtual void AddScore(int score, bool isRunAnim) {}
};

} // namespace quorvel
