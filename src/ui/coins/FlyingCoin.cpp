/*
 * Starts a coin animation on a free collector and holds the counter in its flying state until the
 * collectors of both types are all free again. Copies of the reward's pictures can fade out
 * meanwhile.
 */
#include "ui/coins/FlyingCoin.h"

#include "engine/motion/Tween.h"
#include "theme/Order.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/kit/Afterimage.h"

namespace quorvel {

namespace {

bool IsFree(const Ref<ICollectCoin>& collector)
{
    return collector->IsAvailable();
}

} // namespace

void FlyingCoin::PlayAnim(SceneObject& target, float scale, int amount, FlyingCoinType type,
                          const std::vector<Ref<SceneObject>>& cloneObjects)
{
    const auto& collectors = type == FlyingCoinType::StraightFly ? CollectCoinsType1 : CollectCoinsType2;
    const auto collector = std::ranges::find_if(collectors, IsFree);
    if (collector == collectors.end())
        return;
    (*collector)->SetScale(scale);
    (*collector)->PlayAnim(target, amount);
    // Started after the collector's PlayAnim, because the wait inside ends as soon as
    // AnimationDone finds every collector available.
    StartRoutine(HoldCounter());
    if (!cloneObjects.empty())
        FadeCopiesOf(cloneObjects);
}

bool FlyingCoin::AnimationDone() const
{
    return std::ranges::all_of(CollectCoinsType1, IsFree) && std::ranges::all_of(CollectCoinsType2, IsFree);
}

Routine FlyingCoin::HoldCounter()
{
    UIWrapper::GetCoinDisplayState()->ShowCoinFlying();
    co_await WaitUntil{[this] { return AnimationDone(); }};
    UIWrapper::GetCoinDisplayState()->EndCoinFlying();
}

void FlyingCoin::FadeCopiesOf(const std::vector<Ref<SceneObject>>& objects)
{
    // Only one set of copies is held, so one that is still fading has to go first.
    if (copies)
        copies->DestroyNow();
    copies = Object().AddChild("Copies");
    copies->Add<Canvas>(theme::Order::FlyingReward).HitTest = false;
    for (const auto& object : objects)
        kit::AddLookalike(*copies, *object);

    // With cloneFadeOutTime at 1, the copies stay solid for 0.5 seconds and fade over the next
    // 0.5.
    const float half = cloneFadeOutTime / 2;
    Tweens::Fade(copies->Add<CanvasGroup>(), 0, half).SetDelay(half).SetEase(Ease::Linear).OnComplete([this] {
        copies->Destroy();
    });
}

} // namespace quorvel
