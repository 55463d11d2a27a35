/*
 * Plays a tween tagged with the component, then deactivates the object, restores what the tween
 * changed where the class does so, and runs the caller's action last.
 */
#include "ui/widgets/motion/HideAnimations.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"

namespace quorvel {

void Disable_FadeOut::DoAnim(Action action)
{
    const auto group = Object().Get<CanvasGroup>();
    // Shared by both branches, so the action runs even when there is no group to fade. Alpha goes
    // back to 1 so that the object is visible when next activated.
    const auto finish = [this, group, action = std::move(action)] {
        Object().SetActive(false);
        if (group)
            group->Alpha = 1;
        Run(action);
    };
    if (group)
        Tweens::Fade(*group, 0, Seconds).SetId(*this).OnComplete(finish);
    else
        finish();
}

void Disable_ZoomIn::DoAnim(Action action)
{
    Tweens::Scale(Target(), 0.1f, Seconds).SetEase(Ease::InBack).SetId(*this).OnComplete(Finish(std::move(action)));
}

Action Disable_ZoomIn::Finish(Action action)
{
    return [this, action = std::move(action)] {
        Object().SetActive(false);
        // Restored once the object is inactive, ready for its next showing.
        Target().SetLocalScale(1);
        Run(action);
    };
}

void Disable_ZoomInFadeOut::DoAnim(Action action)
{
    const auto apply = [this, group = Ref(Object().GetOrAdd<CanvasGroup>())](float v) {
        // One value drives both: at 0.5 the alpha is 0.5 and the scale 0.55.
        group->Alpha = 1 - v;
        Target().SetLocalScale(Lerp(1.f, 0.1f, v));
    };
    Tweens::Value(Target(), 0, 1, Seconds, apply)
        .SetEase(Ease::Linear)
        .SetId(*this)
        .OnComplete(Finish(std::move(action)));
}

} // namespace quorvel
