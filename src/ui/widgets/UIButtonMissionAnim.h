#pragma once

#include "engine/motion/Animator.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {

/// The attention animation of a feature button: its warning badge shakes three times, then stays on, still.
class UIButtonMissionAnim : public Component {
public:
    static constexpr int PlaysPerWarning = 3;

    /// Adds the animation to a button, for the badge `warning` (which it shows when it plays).
    static UIButtonMissionAnim& Attach(SceneObject& button, SceneObject& warning);

    /// Plays "Warning" from the play after `count`: callers pass 0 for the three of them.
    void SetupAnimationWarning(int count);
    /// The badge is hidden and still.
    void StopAnimationWarning();

    bool IsPlaying() const { return animator && animator->IsPlaying(); }
    int Plays() const { return plays; }

    Ref<SceneObject> ImgWarning;

private:
    void Define();

    Ref<Animator> animator;
    int plays = 0;
};

} // namespace quorvel
