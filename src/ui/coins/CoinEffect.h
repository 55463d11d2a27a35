#pragma once

#include "utils/pools/PoolObject.h"
#include "utils/singletons/Singleton.h"

#include <optional>

namespace quorvel {

/// Coins on their way to the counter. They only show what has been paid, or is paid in the callback, which runs for
/// the first coin. Positions are in the world.
class CoinEffect : public Singleton<CoinEffect> {
public:
    /// All at once, from around `start`.
    void StartGroupCoinFly(Vec2 start, int numberCoin, Action callBack = {});
    /// One after another, each taking `speed` seconds.
    void CoinEffectFly(Vec2 start, int numberCoin, Action callBack, float speed);
    /// They pop up and rise by `speed` on the spot.
    void CoinEffectFloat(Vec2 start, int numberCoin, Action callBack, float speed);

private:
    void OnRegistered() override;

    void Launch(Vec2 start, float seconds, Action onArrival);
    /// A tenth of a second apart. Only the first is given the callback.
    Routine InTurn(int count, Action callBack, std::function<void(Action)> send);

    std::optional<PoolObject> PoolEffectCoinFly;
};

} // namespace quorvel
