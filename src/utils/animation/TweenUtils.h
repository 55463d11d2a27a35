#pragma once

#include "engine/motion/Tween.h"
#include "utils/collections/Wrapper.h"
#include "utils/scene/Target.h"

#include <memory>

namespace quorvel {
class ScrollView;
}

/// The first argument owns the tween: it ends with it, and KillTweens finds it by it.
namespace quorvel::CustomUtils::TweenUtils {

void TryKill(const Tween& tween);
Tween AutoRestart(const Tween& tween);

/// A component and its object are two owners.
template <std::convertible_to<Ref<const Lifetime>> T>
T KillTweens(T&& object)
{
    if (const Ref<const Lifetime> owner = object)
        Tweens::Kill(*owner);
    return object;
}

Tween DOFloat(const Lifetime& script, std::function<void(float)> actionFloat, float startFloat, float desFloat,
              float time, Ease ease = Ease::Linear);

/// A delayed call.
Tween DOAction(const Lifetime& script, float time, Action action);

/// What the action throws is logged as an error of this tween, and thrown on.
Tween OnCompleteSafe(const Tween& tween, Action action);

/// Past 360 degrees it makes full turns.
Tween DORotateZAngleFull(Target target, float from, float to, float time);

/// Asks in every frame, from the next tween update on, and goes on while its owner is hidden.
Tween DOWaitUntil(const Lifetime& script, std::function<bool()> until, Action callback);
/// No flag counts as a raised one.
Tween DOWaitUntil(const Lifetime& script, std::shared_ptr<const Wrapper<bool>> until, Action callback);

/// In normalised positions, where 1 is the top.
Tween DOScrollVertical(ScrollView& scrollRect, float from, float to, float time, Ease ease = Ease::Linear);

} // namespace quorvel::CustomUtils::TweenUtils
