#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// The daily login reward.
struct DailyRewardPort {
    virtual ~DailyRewardPort() = default;

    virtual void LoadConfigCache() {}
    virtual bool CanClaimRewardToday() const { return false; }
    virtual void CheckForOpenDailyRewardV2() {}
};

} // namespace quorvel
