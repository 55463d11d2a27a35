#include "events/Install.h"

#include "events/race/UIButtonWordRace.h"
#include "events/race/UIWordRace.h"
#include "events/race/UIWordRaceComplete.h"
#include "events/race/UIWordRaceTutorial.h"
#include "events/race/WordRaceManager.h"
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

    Bind<WordRacePort>(root.AddChild<WordRaceManager>("WordRaceManager"));
    RegisterFeatureButton(ButtonSlot::WordRace, UIButtonWordRace::Build);
    RegisterView<UIWordRace>(UIType::UIWordRace);
    RegisterView<UIWordRaceTutorial>(UIType::UIWordRaceTutorial);
    RegisterView<UIWordRaceComplete>(UIType::UIWordRaceComplete);
}

} // namespace quorvel
