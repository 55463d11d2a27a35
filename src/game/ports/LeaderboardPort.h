#pragma once

#include "game/ports/Port.h"

namespace quorvel {

struct LeaderboardPort {
    virtual ~LeaderboardPort() = default;

    virtual void CheckResetLeaderboardMonthly(bool isWorldWide) {}
    virtual void PostScoreToLeaderboard(bool isAllTime, bool isWorldWide) {}

    /// Off, there is nothing left to teach.
    virtual bool IsFinishedTutorial() const { return true; }
    virtual void SetupTutorial() {}
};

} // namespace quorvel
