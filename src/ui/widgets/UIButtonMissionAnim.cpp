/*
 * Plays a punch on a badge several times by having each finished play start the next. Attach sets
 * the badge and defines the animation, so it comes before the start and stop calls, which need the
 * animator.
 */
#include "ui/widgets/UIButtonMissionAnim.h"

#include "engine/motion/Tween.h"

#include <algorithm>

namespace quorvel {

UIButtonMissionAnim& UIButtonMissionAnim::Attach(SceneObject& button, SceneObject& warning)
{
    auto& anim = button.Add<UIButtonMissionAnim>();
    anim.ImgWarning = warning;
    anim.Define();
    return anim;
}

void UIButtonMissionAnim::Define()
{
    animator = Object().Add<Animator>();
    animator->Define("Warning", {.build =
                                     [this](const Sequence& timeline) {
                                         // Starts each punch from full size, whatever scale an
                                         // earlier play left.
                                         ImgWarning->SetLocalScale({1, 1});
                                         timeline.Append(Tweens::PunchScale(*ImgWarning, {0.35f, 0.35f}, 0.5f, 6))
                                             .AppendInterval(0.4f)
                                             .SetId(*this);
                                     },
                                 .onEnd =
                                     [this] {
                                         // The animation stops itself after its third play, leaving the badge on.
                                         if (++plays < PlaysPerWarning)
                                             animator->Play("Warning");
                                     }});
}

void UIButtonMissionAnim::SetupAnimationWarning(int count)
{
    if (!ImgWarning)
        return;
    ImgWarning->SetActive(true);
    // The count is of plays already done: 1 leaves two more, while 3 or above only shows the
    // badge.
    plays = std::clamp(count, 0, PlaysPerWarning);
    if (plays < PlaysPerWarning)
        animator->Play("Warning");
}

void UIButtonMissionAnim::StopAnimationWarning()
{
    // Stopped first, so that the animation does not go on changing the scale reset below.
    animator->Stop();
    if (ImgWarning) {
        ImgWarning->SetLocalScale({1, 1});
        ImgWarning->SetActive(false);
    }
}

} // namespace quorvel
