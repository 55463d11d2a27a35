/*
 * Builds ready-made tweens and sequences for pings, zooms, an opening gift and flying rewards. The
 * zooms and pings return their tween, so that a caller can chain or kill it. The rewards are
 * staggered by timers owned by the caller's object; when a timer ends, it takes an item and a
 * burst from their pools, and each goes back to its pool when done.
 */
#include "utils/animation/AnimTemplates.h"

#include "utils/animation/TweenUtils.h"
#include "utils/layout/RectUtils.h"
#include "utils/math/CalculatingUtils.h"

namespace quorvel::CustomUtils::AnimTemplates {
namespace {

using TweenUtils::DOAction;

void FlyUp(SimplePoolManager<RewardFlyItem>& pool, const Ref<SceneObject>& parent, const RewardEntry& reward,
           Vec2 point, float delay)
{
    // When the pool gives no item, this reward is skipped, while its burst may still play.
    if (const auto item = pool.Instantiate(parent))
        item->Init(reward, point, WhileAlive(pool, [&pool](RewardFlyItem& flown) { pool.PoolDisable(flown); }), delay);
}

void Burst(const Lifetime& owner, SimplePoolManager<>& pool, const Ref<SceneObject>& parent, Vec2 point)
{
    if (const auto effect = pool.Instantiate(parent)) {
        effect->SetPosition(point);
        // The burst goes back after 2 seconds. The timer is tagged with the pool rather than with
        // `owner`.
        DOAction(owner, 2, [&pool, effect] { pool.PoolDisable(effect); }).SetId(pool);
    }
}

} // namespace

Sequence AnimatePing(Target target, float scale, float scaleDownFactor, float scaleUpFactor, float /*delay*/)
{
    Sequence ping = Tweens::NewSequence(*target);
    // Three steps of 0.1 seconds: a scale of 2 with factors 0.5 and 1.2 goes to 1, then 2.4, then
    // back to 2.
    for (const float factor : {scaleDownFactor, scaleUpFactor, 1.f})
        ping.Append(Tweens::Scale(*target, scale * factor, 0.1f));
    return ping;
}

Sequence AnimatePing(Target target, float scale, float delay)
{
    return AnimatePing(target, scale, 0.5f, 1.2f, delay);
}

Sequence AnimatePing(Target target, float delay)
{
    // Takes the x scale for both axes.
    return AnimatePing(target, target->LocalScale().x, delay);
}

Tween Enable_ZoomIn(Target target, float scale)
{
    // A zoom still running on the target would fight over its scale.
    Tweens::Kill(*target);
    return Tweens::Scale(target->SetLocalScale(ZoomedOutScale), scale, ZoomSeconds).SetEase(Ease::OutBack);
}

Tween Disable_ZoomOut(Target target, Target object)
{
    // The end scale is a tenth of `object`'s x scale, not of the target's: 0.2 when `object` is at
    // 2. The tween is tagged with `object`, so that is the one to kill it by.
    return Tweens::Scale(*target, ZoomedOutScale * object->LocalScale().x, ZoomSeconds)
        .SetEase(Ease::InBack)
        .SetId(*object)
        .OnComplete([&zoomed = *target, &hidden = *object] {
            hidden.SetActive(false);
            zoomed.SetLocalScale(1);
        });
}

void OpenGiftRewardAnim(Target theObject, float anchoredY, float scale)
{
    constexpr float beat = 0.5f;
    SceneObject& gift = RectUtils::SetAnchoredPositionY(theObject, anchoredY).SetLocalScale(0.75f * scale);
    CanvasGroup& group = gift.GetOrAdd<CanvasGroup>();
    // Hidden at once, since the sequence begins with a wait.
    group.Alpha = 0;
    // Join runs alongside the Append before it: a wait until 0.5 seconds, a rise of 100 with the
    // fade until 1, then growth from three quarters to full size while sinking until 1.5.
    Tweens::NewSequence(gift)
        .AppendInterval(beat)
        .Append(Tweens::MoveAnchoredY(gift, anchoredY + 100, beat))
        .Join(ImageUtils::DOAlpha(group, 0, 1, beat))
        .Append(Tweens::Scale(gift, scale, beat))
        .Join(Tweens::MoveAnchoredY(gift, anchoredY, beat));
}

void SpawnMultiFlyUpItems(const Lifetime& mono, const std::vector<RewardEntry>& rewards, Vec2 position,
                          float worldDeltaX, const Ref<SceneObject>& flyItemsParent,
                          SimplePoolManager<RewardFlyItem>& flyItemsPool, const Ref<SceneObject>& explodeFxParent,
                          SimplePoolManager<>& explodeFxPool, float delayFlying)
{
    const auto count = static_cast<int>(rewards.size());
    for (int index = 0; const RewardEntry& reward : rewards) {
        // Uses the index before the next statement advances it, so place and delay belong to the
        // same reward.
        const Vec2 point = position + Vec2{CalculatingUtils::TablePosition(index, worldDeltaX, count), 0};
        // Rewards appear at 0, 0.15, 0.3 seconds and so on. The closure copies the reward, the
        // point and the parents, so the caller's vector need not last until then; `mono` is held
        // by reference and must.
        DOAction(mono, 0.15f * static_cast<float>(index++),
                 [=, &mono, items = Ref(flyItemsPool), effects = Ref(explodeFxPool)] {
                     FlyUp(*items, flyItemsParent, reward, point, delayFlying);
                     Burst(mono, *effects, explodeFxParent, point);
                 });
    }
}

void SpawnMultiFlyUpItems(const Lifetime& mono, const std::vector<RewardEntry>& rewards, Vec2 position,
                          float worldDeltaX, SimplePoolManager<RewardFlyItem>& flyItemsPool,
                          SimplePoolManager<>& explodeFxPool, float delayFlying)
{
    // The parents are looked up once, at the call, and not again as each reward appears.
    SpawnMultiFlyUpItems(mono, rewards, position, worldDeltaX, flyItemsPool.GetActiveTransform(), flyItemsPool,
                         explodeFxPool.GetActiveTransform(), explodeFxPool, delayFlying);
}

} // namespace quorvel::CustomUtils::AnimTemplates
