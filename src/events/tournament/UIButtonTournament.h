#pragma once

#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "ui/framework/FeatureButton.h"
#include "ui/kit/Buttons.h"
#include "ui/widgets/UIButtonMissionAnim.h"
#include "ui/widgets/UITimer.h"

#include <vector>

namespace quorvel {

/// The tournament's button on the home screen and the level-complete popup: the state, the points, the rank or the
/// countdown to the start; a press opens the screen of the state.
class UIButtonTournament : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    /// The button that shows the first-time pointer, if one does: only one at a time.
    static Ref<UIButtonTournament> Pointing();

    using FeatureButton::EnableButton;
    void EnableButton() override;
    void RunScoreAnim() override;
    void OpenTournamentUI();
    void SetupTutorial();
    void CloseTutorial();
    bool IsEnable() const;
    /// The automatic popup flow waits on the pointer: the screen that the press opens ends it, or the press itself
    /// when it opens none.
    void HoldPopupFlow() { holdsPopupFlow = true; }

    Ref<UITimer> UITimerIns;
    Ref<SceneObject> ObjNotif;
    Ref<SceneObject> ObjProgress;
    Ref<SceneObject> ObjClaim;
    Ref<kit::RoundButton> BtnTournament;
    Ref<TextLabel> TxtTournamentScore;
    Ref<UIButtonMissionAnim> WarningAnim;
    Ref<TextLabel> TxtRank;
    Ref<SceneObject> PanelArrow;
    Ref<SceneObject> ObjArrow;
    Ref<Image> IconImage;
    std::vector<Ref<Image>> ItemImages;
    bool isTutorial = false;

private:
    void OnCreated() override;
    void OnEnabled() override { EnableButton(); }
    void OnDestroyed() override;
    void EndPopupFlow();
    void ShowScore(int score);

    Ref<kit::TagView> TagPoints;
    Ref<kit::TagView> TagClaim;
    bool holdsPopupFlow = false;
    Tween pointerDelay;
};

} // namespace quorvel
