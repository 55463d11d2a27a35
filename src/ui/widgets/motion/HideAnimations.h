#pragma once

#include "engine/scene/SceneObject.h"

namespace quorvel {

/// How an object leaves. If its tween is killed on the way, the object stays and the action never runs.
class Disable_Anim : public Component {
public:
    /// Plays the animation, deactivates the object, then runs `action`.
    virtual void DoAnim(Action action = {}) = 0;

protected:
    static constexpr float Seconds = 0.3f;
};

/// Fades its object's canvas group; without one, it hides at once.
class Disable_FadeOut : public Disable_Anim {
public:
    void DoAnim(Action action = {}) override;
};

class Disable_ZoomIn : public Disable_Anim {
public:
    void DoAnim(Action action = {}) override;

    /// What shrinks; its own object when unset.
    Ref<SceneObject> TargetTransform;

protected:
    SceneObject& Target() const { return TargetTransform ? *TargetTransform : Object(); }
    Action Finish(Action action);
};

/// Leaves the group's alpha at 0: pair it with ZoomOutFadeInEnable.
class Disable_ZoomInFadeOut : public Disable_ZoomIn {
public:
    void DoAnim(Action action = {}) override;
};

} // namespace quorvel
