#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// Which of the battle pass's flows a screen allows.
struct BattlePassFlows {
    bool claimFinalPremiumReward = false;
    bool claimOldRewards = false;
    bool announceEnded = false;
    bool remindToday = false;
    bool canIntroduce = false;
};

/// What the screens ask of the battle pass, beyond BattlePassPort.
struct BattlePassUiPort {
    virtual ~BattlePassUiPort() = default;

    virtual void RefreshBattlePassButtonsAnimations() {}
    /// Whether the pass may end when its countdown does.
    virtual void SetShouldCheckTimeReachZero(bool shouldCheck) {}

    virtual void RefreshSchedules(Action callback = {}) { Run(callback); }
    virtual void RefreshBattlePassButtons() {}
    virtual bool CanAnimEarnNewRewardForButtons() const { return false; }
    virtual bool CanTriggerAnyFlow(const BattlePassFlows& flows) const { return false; }
    virtual void CheckTriggerFlow(const BattlePassFlows& flows) {}
};

} // namespace quorvel
