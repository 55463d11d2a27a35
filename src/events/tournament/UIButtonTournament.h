#pragma once

#include "ui/framework/FeatureButton.h"
#include "ui/kit/Buttons.h"
#include "ui/widgets/UIButtonMissionAnim.h"
#include "ui/widgets/UITimer.h"

namespace quorvel {

/// The tournament's button on the home screen and the level-complete popup: the state, the points, the rank or the
/// countdown to the start; a press opens the screen of the state.
class UIButtonTournament : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    using FeatureButton::EnableButton;
    void EnableButton() override;
    void RunScoreAnim() override;
    void OpenTournamentUI();
    void SetupTutorial();
    void CloseTutorial();
    bool IsEnable() const;

    Ref<UITimer> UITimerIns;
    Ref<kit::RoundButton> BtnTournament;
    Ref<kit::TagView> TagPoints;
    Ref<TextLabel> TxtTournamentScore;
    Ref<UIButtonMissionAnim> WarningAnim;
    Ref<SceneObject> ObjArrow;

private:
    void OnCreated() override;
    void OnEnabled() override { EnableButton(); }
    void ShowScore(int score);

    bool isTutorial = false;
};

} // namespace quorvel
