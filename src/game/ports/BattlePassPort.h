#pragma once

#include "engine/core/DateTime.h"
#include "game/ports/Port.h"

namespace quorvel {

struct BattlePassPort {
    virtual ~BattlePassPort() = default;

    /// Whether a pass starts on the calendar day of `date`, for the notification plan.
    virtual bool CanPushNotif(DateTime date) const { return false; }

    virtual void LoadConfigCache() {}
    virtual bool IsAvailableForEarnKey() const { return false; }
    virtual void CheckAddKeysWhenCompleteLevel(int nAnswers) {}
    virtual void SetTotalGameOversInDayGreaterThan2(bool value) {}
};

} // namespace quorvel
