#pragma once

#include "engine/graphics/Particles.h"
#include "engine/motion/Tween.h"
#include "ui/framework/FeatureButton.h"

namespace quorvel {

class UIButtonMissionAnim;
class UITimerStyled;
namespace kit {
class RoundButton;
}

/// The race's button on the home screen and the level-complete popup: the countdown to the next race, or the
/// player's progress and place.
class UIButtonWordRace : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    using FeatureButton::EnableButton;
    void EnableButton() override;
    void SetupButton();
    void OnButtonClicked();
    void RunScoreAnim() override;
    /// Shown, and may be pressed.
    bool IsEnable() const;
    /// Puts the claim hint's pointer beside the button again, without showing it, while the hint is up.
    void SetArrowToMainButton();

    Ref<kit::RoundButton> btnMain;
    Ref<UIButtonMissionAnim> warningAnim;
    Ref<SceneObject> panelArrow;
    Ref<SceneObject> objArrow;
    Ref<UITimerStyled> uiTimerIns;
    /// Twinkles over the button whenever it comes into sight, until it is tapped.
    Ref<Particles> sparkleFX;
    bool isTutorial = false;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void SetupTutorial();
    void ShowTutorial();
    void CloseTutorial();
    void EndClaimHint();
    void EndPopupFlow();
    void ShowProgress(int score, int goal);

    float timerRefresh = 0;
    /// The claim hint holds the popup flow until the button is tapped.
    bool holdsPopupFlow = false;
    Tween pointerDelay;
    /// The progress text's pulse and count-up after a level.
    Tween scoreAnim;
};

} // namespace quorvel
