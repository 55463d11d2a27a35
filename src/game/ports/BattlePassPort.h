#pragma once

#include "game/ports/Port.h"

namespace quorvel {

struct BattlePassPort {
    virtual ~BattlePassPort() = default;

    virtual void LoadConfigCache() {}
    virtual bool IsAvailableForEarnKey() const { return false; }
    virtual void CheckAddKeysWhenCompleteLevel(int nAnswers) {}
    virtual void SetTotalGameOversInDayGreaterThan2(bool value) {}
};

} // namespace quorvel
