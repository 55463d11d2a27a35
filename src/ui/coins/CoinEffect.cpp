/*
 * Flies or floats coin images in the world. The three public calls differ in timing: one launches
 * its whole group at once, the others start a routine that sends the coins in turn. Flying coins
 * come from a pool made in OnRegistered and head for the coin counter, whose view must therefore
 * exist.
 */
#include "ui/coins/CoinEffect.h"

#include "engine/core/Random.h"
#include "engine/graphics/Image.h"
#include "game/CurveMove.h"
#include "theme/Order.h"
#include "theme/Sprites.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/rewards/effects/FloatingReward.h"

namespace quorvel {

void CoinEffect::OnRegistered()
{
    PoolEffectCoinFly.emplace([](SceneObject& coin) {
        coin.SetSizeDelta({1, 1}).Add<Image>(theme::Emoji::Coin()).SortingOrder = theme::Order::FlyingReward;
        coin.Add<CurveMove>(coin);
    });
}

void CoinEffect::StartGroupCoinFly(Vec2 start, int numberCoin, Action callBack)
{
    const auto scatter = [] { return static_cast<float>(EffectsRandom().Range(-20, 20)) * 0.1f; };
    // The first pass takes the callback and leaves it empty for the rest; with no coins it never
    // runs.
    for (int i = 0; i < numberCoin; ++i)
        Launch(start + Vec2{scatter(), scatter()}, 0.5f, std::exchange(callBack, nullptr));
}

void CoinEffect::CoinEffectFly(Vec2 start, int numberCoin, Action callBack, float speed)
{
    StartRoutine(
        InTurn(numberCoin, std::move(callBack), [=, this](Action onEnd) { Launch(start, speed, std::move(onEnd)); }));
}

void CoinEffect::CoinEffectFloat(Vec2 start, int numberCoin, Action callBack, float speed)
{
    const FloatingReward coin{.icon = theme::Emoji::Coin(), .text = "+1", .start = start, .rise = speed, .rest = 0.6f};
    StartRoutine(InTurn(numberCoin, std::move(callBack),
                        [coin, this](Action onEnd) { Float(Object(), coin, std::move(onEnd)); }));
}

// The arguments are taken by value because the routine outlives the call that started it. Three
// coins leave at about 0, 0.1 and 0.2 seconds.
Routine CoinEffect::InTurn(int count, Action callBack, std::function<void(Action)> send)
{
    for (int i = 0; i < count; ++i) {
        send(std::exchange(callBack, nullptr));
        co_await WaitSeconds{0.1f};
    }
}

void CoinEffect::Launch(Vec2 start, float seconds, Action onArrival)
{
    const Vec2 counter = UIWrapper::GetCoinDisplayState()->CoinPosition();
    // The pool is made when the component is created, before anything can use it.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    const auto flight = PoolEffectCoinFly->CreateObject(start, {1, 1}, Object())->Get<CurveMove>();
    // From (0, 0) to a counter at (4, 8), the middle point is (5.5, -1).
    flight->SetTarget(start, {counter.x + 1.5f, start.y - 1}, counter, seconds);
    flight->Move(std::move(onArrival));
}

} // namespace quorvel
