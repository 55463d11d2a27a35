#pragma once

#include "engine/motion/Tween.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {

class LogoView;

/// The parts of the home screen that move as it comes and goes. Each rests where its template put it.
struct HomeMotion {
    Ref<SceneObject> Backdrop;
    Ref<LogoView> Logo;
    /// Everything but the backdrop and the logo.
    Ref<SceneObject> Front;
    Ref<SceneObject> Medallion;
    /// Fills the screen, and holds the buttons at its foot.
    Ref<SceneObject> Actions;

    /// Over a level, the landscape fades in too.
    void Enter(const Sequence& timeline, bool isOverLevel) const;
    /// Leaves only the landscape.
    void Leave(const Sequence& timeline) const;
    /// Once the screen is hidden: lets the landscape melt into the level's.
    void Dissolve() const;
};

} // namespace quorvel
