#pragma once

#include "ui/framework/FeatureButton.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Controls.h"

namespace quorvel {

class UIButtonMissionAnim;

/// The quest button of the home, gameplay and level-complete screens: the day's progress, and a badge while a quest
/// waits to be collected. It hides once every quest of the day is collected.
class UIButtonMission : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);
    /// The gameplay screen's variant-A copy, which the overlapping quests' tutorials never point at.
    static FeatureButton& BuildVarA(SceneObject& object, ButtonHost host);

    using FeatureButton::EnableButton;
    void EnableButton(bool isEnable) override;
    void EnableButton(bool isEnable, bool isAP);
    void UpdateProcessBar(float value);
    void UpdateWarningObject();
    void HandleMissionButtonClick();
    void DisableClick(bool isDisable) { IsDisableClick = isDisable; }
    void HandleResetMission();
    void ShowAnimMissionFound();

private:
    void OnCreated() override;
    void OnStart() override;

    Ref<SceneObject> GoMission;
    Ref<SceneObject> WarningObject;
    Ref<kit::RoundButton> BtnMission;
    Ref<kit::ProgressView> ImgProgressMission;
    Ref<UIButtonMissionAnim> WarningAnim;
    ButtonHost host = ButtonHost::Home;
    bool isVariantACopy = false;
    bool isActionPhase = false;
    bool isAnimPlaying = false;
};

} // namespace quorvel
