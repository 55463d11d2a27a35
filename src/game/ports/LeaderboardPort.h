#pragma once

#include "game/ports/Port.h"

namespace quorvel {

struct LeaderboardPort {
    virtual ~LeaderboardPort() = default;

    virtual void CheckResetLeaderboardMonthly(bool isWorldWide) {}
    virtual void PostScoreToLeaderboard(bool isAllTime, bool isWorldWide) {}
};

} // namespace quorvel
