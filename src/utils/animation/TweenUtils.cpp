/*
 * Small helpers over the tween library, most of them built on DOFloat, which feeds an eased value
 * to a function. Completion actions passed through OnCompleteSafe have their exceptions logged.
 */
#include "utils/animation/TweenUtils.h"

#include "engine/widgets/ScrollView.h"
#include "utils/logging/LogUtils.h"

namespace quorvel::CustomUtils::TweenUtils {

void TryKill(const Tween& tween)
{
    tween.Kill();
}

Tween AutoRestart(const Tween& tween)
{
    // It then ends only when killed.
    return tween.SetLoops(Tween::Forever);
}

Tween DOFloat(const Lifetime& script, std::function<void(float)> actionFloat, float startFloat, float desFloat,
              float time, Ease ease)
{
    return Tweens::Value(script, startFloat, desFloat, time, std::move(actionFloat)).SetEase(ease);
}

Tween DOAction(const Lifetime& script, float time, Action action)
{
    // The timer itself does nothing; the action hangs on its completion.
    return OnCompleteSafe(Tweens::After(script, time, {}), std::move(action));
}

Tween OnCompleteSafe(const Tween& tween, Action action)
{
    return tween.OnComplete([action = std::move(action)] {
        try {
            Run(action);
        } catch (const std::exception& error) {
            LogUtils::LogError(LogUtils::LogStringError("[TweenUtils] OnComplete Error", error));
            // Logged here for the trace, then passed on to whoever runs the tween.
            throw;
        }
    });
}

Tween DORotateZAngleFull(Target target, float from, float to, float time)
{
    SceneObject& object = *target;
    // Sets the angle itself at each step, so 0 to 720 makes two full turns instead of taking the
    // shortest way.
    return DOFloat(
        object, [&object](float degrees) { object.SetLocalRotation(degrees); }, from, to, time);
}

Tween DOWaitUntil(const Lifetime& script, std::function<bool()> until, Action callback)
{
    // The poll needs the handle of a tween that does not exist yet, so both share this slot, which
    // is filled on return.
    const auto self = std::make_shared<Tween>();
    auto poll = [self, until = std::move(until), callback = std::move(callback)](float) {
        // The condition may have killed the tween, or destroyed its owner.
        if (until() && *self) {
            // Killed before the callback runs, so it cannot be called again by a later poll.
            self->Kill();
            Run(callback);
        }
    };
    // The value from 0 to 1 is ignored; the looping tween serves only to call the poll on each
    // update.
    return *self = AutoRestart(DOFloat(script, std::move(poll), 0, 1, 1));
}

Tween DOWaitUntil(const Lifetime& script, std::shared_ptr<const Wrapper<bool>> until, Action callback)
{
    return DOWaitUntil(
        script, [flag = std::move(until)] { return !flag || flag->Value; }, std::move(callback));
}

Tween DOScrollVertical(ScrollView& scrollRect, float from, float to, float time, Ease ease)
{
    return DOFloat(
        scrollRect, [&scrollRect](float at) { scrollRect.SetNormalizedPosition(at); }, from, to, time, ease);
}

} // namespace quorvel::CustomUtils::TweenUtils
