#include "events/Install.h"

#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentScreens.h"
#include "events/tournament/UIButtonTournament.h"
#include "events/weekly/WEManager.h"
#include "events/weekly/WEScreens.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {
namespace {

void InstallWeeklyEvent(SceneObject& root)
{
    WEManager& manager = root.AddChild<WEManager>("WEManager");
    Bind<WeeklyEventPort>(manager);
    Bind<WeeklyEventUiPort>(manager);
    RegisterConfigLoader(manager, "WEManager", [&manager](bool) { manager.LoadConfigCloud(); });
    RegisterCloudSavePart(manager, "WeeklyEvent",
                          {.Build = [&manager] { return manager.CloudRecord(); },
                           .Apply =
                               [&manager](const Json& record) {
                                   const std::string* block = record["WeeklyEvent"].AsText();
                                   const std::string* mole = record["MoleEventData"].AsText();
                                   if (block && mole)
                                       manager.SetQCCloudData(*block, *mole);
                               }});
    RegisterWeeklyEventScreens();
}

} // namespace

void InstallEvents(SceneObject& root)
{
    Bind<TournamentPort>(root.AddChild<TournamentManager>("TournamentManager"));
    RegisterFeatureButton(ButtonSlot::Tournament, UIButtonTournament::Build);
    RegisterView<UITournament>(UIType::UITournament);
    RegisterView<UITournamentTutorial>(UIType::UITournamentTutorial);
    RegisterView<UITournamentComplete>(UIType::UITournamentComplete);
    InstallWeeklyEvent(root);
}

} // namespace quorvel
