#pragma once

#include "engine/input/InputHold.h"
#include "ui/framework/UIViewBase.h"
#include "utils/singletons/Singleton.h"

namespace quorvel {

/// Blocks taps while the game moves from one screen to another, so that no button reacts half-way. The block is the
/// sum of every owner's `InputHold`: the tap catchers are up exactly while some hold is left.
class SceneTranslate : public Singleton<SceneTranslate> {
public:
    /// How long taps stay blocked after the new screen is set up.
    static constexpr float TimeZoomScene = 0.33f;

    /// Some owner holds taps.
    bool IsBlockClickAP() const { return InputHolds::IsAnyHeld(); }

    /// Blocks taps for a change of screen that `owner` starts; hand the hold to SetupAfterSceneSetupDone.
    [[nodiscard]] static InputHold SetupSceneTranslateStart(const Lifetime& owner);
    /// Gives the hold back `TimeZoomScene` seconds later. A block that comes in between keeps its own hold.
    void SetupAfterSceneSetupDone(InputHold hold) { StartRoutine(UnblockLater(std::move(hold))); }
    [[nodiscard]] static InputHold PlayAnimZoomIn(const Lifetime& owner) { return SetupSceneTranslateStart(owner); }
    void PlayAnimZoomOut(InputHold hold) { SetupAfterSceneSetupDone(std::move(hold)); }
    void SetupSceneTranlation();

    /// The tap catchers; either may be unset.
    Ref<SceneObject> PreventClickObjectGamePlay;
    Ref<SceneObject> PreventClickObjectPlanet;

private:
    void OnRegistered() override;
    /// An owner that is destroyed while it holds says nothing; this finds it within a frame.
    void OnUpdate() override { InputHolds::IsAnyHeld(); }

    Routine UnblockLater(InputHold hold);
    void ShowCatchers();

    bool isShown = false;
};

/// An unseen sheet over everything, which takes every tap.
class PreventClick : public UIViewBase {
public:
    void Build() override;
};

} // namespace quorvel
