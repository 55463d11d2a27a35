#pragma once

#include "events/tournament/TournamentButtonBody.h"

#include <vector>

namespace quorvel {

/// The tournament's button on the home screen and the level-complete popup: the state, the points, the rank or the
/// countdown to the start; a press opens the screen of the state.
class UIButtonTournament : public TournamentButtonBody {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    /// The button that shows the first-time pointer, if one does: only one at a time.
    static Ref<UIButtonTournament> Pointing();

    void RunScoreAnim() override;
    void OpenTournamentUI();
    void SetupTutorial();
    void CloseTutorial();

    Ref<kit::RoundButton> BtnTournament;
    /// Show the type's item picture, beside the points.
    std::vector<Ref<Image>> ItemImages;

private:
    void OnCreated() override;
    void OnEnabled() override { EnableButton(); }
    std::optional<Record> Read() const override;
    void OnPressed() override { OpenTournamentUI(); }
    void OnHidden() override;
    /// The screen under the pointer went, as when Play is pressed before the dark panel is up: as when hidden.
    void OnDisabled() override { OnHidden(); }
    void OnShown(const Record& record) override;
};

} // namespace quorvel
