#pragma once

#include "engine/core/Math.h"
#include "game/ports/Port.h"

#include <string>

namespace quorvel {

/// The coin counter at the top of the screen.
struct CoinCounterPort {
    virtual ~CoinCounterPort() = default;

    virtual void ChangeValue(int value, float seconds) {}
    virtual void SetValueInstant(int value) {}
    /// `callBack` runs when the first coin arrives.
    virtual void CoinEffectFly(Vec2 positionStart, int numberCoin, Action callBack, float seconds) { Run(callBack); }
    virtual void OpenShop(const std::string& trigger, int tab, bool isOutOfCoins) {}
};

} // namespace quorvel
