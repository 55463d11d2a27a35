/*
 * Registers the tournament's looks for the view sheet test: building each entry of the array puts
 * a copy into `ViewSample::All()`, which that test walks. Each `show` brings a new player far
 * enough, then opens its view through `UIWrapper` or the manager. Two share `Joined`, which must
 * wait for the tournament before it writes a score.
 */
#include "app/views/ViewSample.h"
#include "engine/storage/Preferences.h"
#include "events/tournament/TournamentConfig.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentViews.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

/// A player past the unlock, joined to the tournament of the day, with a few points.
void Joined(Player& player)
{
    ReachLevel(player, 25);
    player.WaitUntil([] { return TournamentManager::Instance()->HasJoinedTournament(); }, "the tournament joined");
    TournamentManager::Instance()->TournamentDataIns->TournamentScore = 230;
    // The score was written straight into the data, so the rank has to be worked out again from
    // 230.
    TournamentManager::Instance()->RecalculateLeaderboardRank();
}

// Nothing reads the array by name. Its constructors run before `main`, and `All()` builds its list
// on first use, so samples in different source files may register in either order.
const ViewSample Samples[] = {
    {UIType::UITournament, "tournament-board",
     [](Player& player) {
         Joined(player);
         UIWrapper::OpenTournamentMainScreen(true, true, {});
         player.Expect("Ends in");
     }},
    {UIType::UITournamentTutorial, "tournament-tutorial",
     [](Player& player) {
         ReachLevel(player, 25);
         // The tutorial needs no joined tournament, only its pictures; opened earlier, it could be
         // photographed without them.
         player.WaitUntil([] { return TournamentManager::Instance()->IsAssetsReady(); }, "the pictures come");
         UIWrapper::OpenPopupTournamentTutorial(false, false);
     }},
    {UIType::MainMenuBtnHelper, "tournament-pointer",
     [](Player& player) {
         Joined(player);
         // The first tutorial, closed: the button's pointer takes over.
         Preferences::SetInt(TournamentConfig::IsDoneShowTutorialKey, 0);
         // Runs after the key is back at 0, so that the tutorial counts as not yet shown to this
         // joined player.
         TournamentManager::Instance()->SetupTutorial();
         player.Tap("OK");
         // With the 0.6 seconds that the sheet test adds, the pointer has 2.1 seconds to settle.
         player.GetDevice().Wait(1.5f);
     }},
    {UIType::UITournamentComplete, "tournament-prize",
     [](Player& player) {
         Joined(player);
         UIWrapper::OpenUI(UIType::UITournamentComplete);
     }},
};

} // namespace
} // namespace quorvel
