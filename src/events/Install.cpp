#include "events/Install.h"

#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentScreens.h"
#include "events/tournament/UIButtonTournament.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallEvents(SceneObject& root)
{
    Bind<TournamentPort>(root.AddChild<TournamentManager>("TournamentManager"));
    RegisterFeatureButton(ButtonSlot::Tournament, UIButtonTournament::Build);
    RegisterView<UITournament>(UIType::UITournament);
    RegisterView<UITournamentTutorial>(UIType::UITournamentTutorial);
    RegisterView<UITournamentComplete>(UIType::UITournamentComplete);
}

} // namespace quorvel
