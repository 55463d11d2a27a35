#pragma once

#include "game/ports/BoardTokenPort.h"

namespace quorvel {

struct TournamentPort : BoardTokenPort {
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
