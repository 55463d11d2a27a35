#pragma once

#include "events/tournament/TournamentButtonBody.h"

namespace quorvel {

/// The team tournament's button on the home screen: the team's points and rank, the countdown to the start and the
/// marks of the state; a press opens the screen of the state. It also leads the player through the intro's two steps.
class UIButtonTeamTournament : public TournamentButtonBody {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    void RunScoreAnim() override;
    void OpenTournamentUI();
    void SetupTutorial();
    void HandleDoneTutorialStep(int step);
    void CloseTutorial();

    Ref<kit::RoundButton> BtnMain;

private:
    void OnCreated() override;
    void OnEnabled() override;
    /// Ranks the bracket afresh where the team's event runs or has ended.
    void RefreshRank();
    void OnDisabled() override;
    void OnDestroyed() override;
    std::optional<Record> Read() const override;
    void OnPressed() override { OpenTournamentUI(); }
    void OnHidden() override { CloseTutorial(); }
    /// Queues a popup flow of the intro that runs `step` when its turn comes.
    void QueueStep(void (UIButtonTeamTournament::*step)());
    void RunStep1();
    void RunStep2();

    ButtonHost host = ButtonHost::Home;
};

} // namespace quorvel
