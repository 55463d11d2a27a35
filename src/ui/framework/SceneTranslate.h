#pragma once

#include "ui/framework/UIViewBase.h"
#include "utils/singletons/Singleton.h"

namespace quorvel {

/// Blocks taps while the game moves from one screen to another, so that no button reacts half-way.
class SceneTranslate : public Singleton<SceneTranslate> {
public:
    /// How long taps stay blocked after the new screen is set up.
    static constexpr float TimeZoomScene = 0.33f;

    bool IsBlockClickAP() const { return isBlockClickAP; }
    /// True blocks taps.
    void ActiveClick(bool isActive);

    void SetupSceneTranslateStart() { ActiveClick(true); }
    /// A block that comes in between does not cancel this release.
    void SetupAfterSceneSetupDone() { StartRoutine(UnblockLater()); }
    void PlayAnimZoomIn() { SetupSceneTranslateStart(); }
    void PlayAnimZoomOut() { SetupAfterSceneSetupDone(); }
    void SetupSceneTranlation();

    /// The tap catchers; either may be unset.
    Ref<SceneObject> PreventClickObjectGamePlay;
    Ref<SceneObject> PreventClickObjectPlanet;

private:
    Routine UnblockLater();

    bool isBlockClickAP = false;
};

/// An unseen sheet over everything, which takes every tap.
class PreventClick : public UIViewBase {
public:
    void Build() override;
};

} // namespace quorvel
