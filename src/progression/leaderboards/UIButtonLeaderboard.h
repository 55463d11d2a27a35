#pragma once

#include "engine/motion/Tween.h"
#include "ui/framework/FeatureButton.h"
#include "ui/kit/Buttons.h"

namespace quorvel {

/// The leaderboards' button on the level-complete popup. It shows once decoration is on and the player has been
/// shown it; the first time, it points at itself over a dark panel that holds the player to it.
class UIButtonLeaderboard : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    using FeatureButton::EnableButton;
    void EnableButton() override { Init(); }
    void Init();
    /// The tutorial flow has come: the button shows and points at itself.
    void SetupTutorial();
    void OpenLeaderboardUI();

    /// The lesson's button comes in from beyond the screen's left edge for this long, then is lifted above the dark
    /// panel, which shows with the arrow this long after.
    static constexpr float SlideSeconds = 1;
    static constexpr float PointerDelaySeconds = 0.5f;

    Ref<kit::RoundButton> BtnLeaderboard;
    bool isTutorial = false;
    /// Where the button rests in its place, as its anchored x.
    float basePosX = 0;

private:
    void OnCreated() override;
    void OnStart() override;
    void CloseTutorial();

    Ref<SceneObject> panelArrow;
    Ref<SceneObject> objArrow;
    Tween slide;
    Tween pointerDelay;
};

} // namespace quorvel
