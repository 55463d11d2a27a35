#pragma once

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

    Ref<kit::RoundButton> btnMain;
    Ref<UIButtonMissionAnim> warningAnim;
    Ref<UITimerStyled> uiTimerIns;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override;
    void SetupTutorial();
    void ShowProgress(int score, int goal);

    /// The count shown while the score animation runs.
    float animatedScore = -1;
    int animatedTarget = 0;
    float animationWait = 0;
    float timerRefresh = 0;
};

} // namespace quorvel
