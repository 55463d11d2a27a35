#pragma once

#include "utils/animation/RewardFlyItem.h"
#include "utils/pools/SimplePoolManager.h"

#include <vector>

/// Stock animations.
namespace quorvel::CustomUtils::AnimTemplates {

/// A squash and a bounce around `scale`. It starts at once, whatever `delay` says.
Sequence AnimatePing(Target target, float scale, float scaleDownFactor, float scaleUpFactor, float delay);
Sequence AnimatePing(Target target, float scale, float delay);
/// Around the scale that it has.
Sequence AnimatePing(Target target, float delay = 0);

/// How long a zoom in or out takes, and the scale it starts from or ends at.
inline constexpr float ZoomSeconds = 0.3f;
inline constexpr float ZoomedOutScale = 0.1f;

Tween Enable_ZoomIn(Target target, float scale);
/// Then hides `object`, and gives the target a scale of 1.
Tween Disable_ZoomOut(Target target, Target object);

/// After half a second it fades in as it rises, then grows as it sinks back.
void OpenGiftRewardAnim(Target theObject, float anchoredY = 0, float scale = 1);

/// The rewards fly up one after another, each from a burst, in a row centred on a world position. Killing `mono`'s
/// tweens stops those that have not appeared yet.
void SpawnMultiFlyUpItems(const Lifetime& mono, const std::vector<RewardEntry>& rewards, Vec2 position,
                          float worldDeltaX, const Ref<SceneObject>& flyItemsParent,
                          SimplePoolManager<RewardFlyItem>& flyItemsPool, const Ref<SceneObject>& explodeFxParent,
                          SimplePoolManager<>& explodeFxPool, float delayFlying = 0.6f);
/// Under each pool's own parent.
void SpawnMultiFlyUpItems(const Lifetime& mono, const std::vector<RewardEntry>& rewards, Vec2 position,
                          float worldDeltaX, SimplePoolManager<RewardFlyItem>& flyItemsPool,
                          SimplePoolManager<>& explodeFxPool, float delayFlying = 0.6f);

} // namespace quorvel::CustomUtils::AnimTemplates
