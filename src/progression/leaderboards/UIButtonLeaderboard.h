#pragma once

#include "engine/motion/Tween.h"
#include "ui/framework/FeatureButton.h"
#include "ui/kit/Buttons.h"

namespace quorvel {

/// The leaderboards' button on the level-complete popup. It shows once decoration is on and the player has been
/// shown it; the first time, it is lifted over the lesson's dark cover, whose arrow points at it.
class UIButtonLeaderboard : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    using FeatureButton::EnableButton;
    void EnableButton() override { Init(); }
    void Init();
    /// The tutorial flow has come: the button shows and points at itself.
    void SetupTutorial();
    void OpenLeaderboardUI();

    Ref<kit::RoundButton> BtnLeaderboard;
    bool isTutorial = false;

private:
    void OnCreated() override;
    /// The lesson's cover comes and goes with the popup that holds the button.
    void OnEnabled() override;
    void OnDisabled() override;
    void ShowPointer();
    void CloseTutorial();

    /// The lesson's wait has ended: the cover shows whenever the button does.
    bool isPointing = false;

    Tween pointerDelay;
};

} // namespace quorvel
