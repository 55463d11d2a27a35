#pragma once

#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "ui/framework/FeatureButton.h"
#include "ui/kit/Buttons.h"
#include "ui/widgets/UIButtonMissionAnim.h"
#include "ui/widgets/UITimer.h"

namespace quorvel {

/// The team tournament's button on the home screen: the team's points and rank, the countdown to the start and the
/// marks of the state; a press opens the screen of the state. It also leads the player through the intro's two steps.
class UIButtonTeamTournament : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    using FeatureButton::EnableButton;
    void EnableButton() override;
    void RunScoreAnim() override;
    void OpenTournamentUI();
    bool IsEnable() const;
    void SetupTutorial();
    void HandleDoneTutorialStep(int step);
    void CloseTutorial();

    Ref<UITimer> UITimerIns;
    Ref<SceneObject> ObjNotif;
    Ref<SceneObject> ObjProgress;
    Ref<SceneObject> ObjClaim;
    Ref<kit::RoundButton> BtnMain;
    Ref<TextLabel> TxtTournamentScore;
    Ref<UIButtonMissionAnim> WarningAnim;
    Ref<TextLabel> TxtRank;
    Ref<SceneObject> PanelArrow;
    Ref<SceneObject> ObjArrow;
    Ref<Image> IconImage;
    bool isTutorial = false;

private:
    void OnCreated() override;
    void OnEnabled() override { EnableButton(); }
    void OnDestroyed() override;
    void RunStep1();
    void RunStep2();
    void ShowScore(int score);

    ButtonHost host = ButtonHost::Home;
    Ref<kit::TagView> TagPoints;
    Ref<kit::TagView> TagClaim;
    Tween pointerDelay;
    bool holdsPopupFlow = false;
};

} // namespace quorvel
