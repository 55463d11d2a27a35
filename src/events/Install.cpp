/*
 * Adds the managers of the event features under the root, binds them to the ports through which
 * other code reaches them, and registers their buttons and screens. The weekly event also takes
 * part in loading the configuration and in the cloud save. InstallEvents is the way in; each call
 * adds a fresh set of managers, so it is meant to run once for a root.
 */
#include "events/Install.h"

#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "events/ads/EventRewardedAds.h"
#include "events/race/UIButtonWordRace.h"
#include "events/race/UIWordRace.h"
#include "events/race/UIWordRaceComplete.h"
#include "events/race/UIWordRaceTutorial.h"
#include "events/race/WordRaceManager.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentScreens.h"
#include "events/tournament/UIButtonTournament.h"
#include "events/weekly/BoardPieces.h"
#include "events/weekly/WEManager.h"
#include "events/weekly/WEScreens.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {
namespace {

void InstallWeeklyEvent(SceneObject& root)
{
    WEManager& manager = root.AddChild<WEManager>("WEManager");
    root.AddChild<BlockEffect>("BlockEffect");
    // One manager stands behind both ports, so they share its state.
    Bind<WeeklyEventPort>(manager);
    Bind<WeeklyEventUiPort>(manager);
    // The callbacks here and in the cloud save part hold the manager by reference, so it must live
    // as long as they can be called.
    RegisterConfigLoader(manager, "WEManager", [&manager](bool) { manager.LoadConfigCloud(); });
    RegisterCloudSavePart(manager, "WeeklyEvent",
                          {.Build = [&manager] { return manager.CloudRecord(); },
                           .Apply =
                               [&manager](const Json& record) {
                                   const std::string* block = record["WeeklyEvent"].AsText();
                                   const std::string* mole = record["MoleEventData"].AsText();
                                   // Both texts go in together or not at all: a record that lacks
                                   // one, or holds something other than text there, leaves the
                                   // manager as it was. What CloudRecord builds therefore has to
                                   // carry both keys.
                                   if (block && mole)
                                       manager.SetQCCloudData(*block, *mole);
                               }});
    RegisterWeeklyEventScreens();
}

} // namespace

void InstallEvents(SceneObject& root)
{
    Bind<RewardedAdsPort>(root.AddChild<EventRewardedAds>("EventRewardedAds"));
    Bind<TournamentPort>(root.AddChild<TournamentManager>("TournamentManager"));
    // The builder is handed over, not called, so no button is made at this point.
    RegisterFeatureButton(ButtonSlot::Tournament, UIButtonTournament::Build);
    RegisterView<UITournament>(UIType::UITournament);
    RegisterView<UITournamentTutorial>(UIType::UITournamentTutorial);
    RegisterView<UITournamentComplete>(UIType::UITournamentComplete);

    Bind<WordRacePort>(root.AddChild<WordRaceManager>("WordRaceManager"));
    RegisterFeatureButton(ButtonSlot::WordRace, UIButtonWordRace::Build);
    RegisterView<UIWordRace>(UIType::UIWordRace);
    RegisterView<UIWordRaceTutorial>(UIType::UIWordRaceTutorial);
    RegisterView<UIWordRaceComplete>(UIType::UIWordRaceComplete);
    InstallWeeklyEvent(root);
}

} // namespace quorvel
