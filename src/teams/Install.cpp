/*
 * Builds team play under the given root: it adds the two long-lived objects, binds them to the
 * game's ports and registers the team screens. The tournament manager opens its screens through
 * callbacks, which are set before its port is bound, so a caller coming through the port finds
 * them in place.
 */
#include "teams/Install.h"

#include "engine/scene/SceneObject.h"
#include "game/ports/Port.h"
#include "game/ports/TeamTournamentPort.h"
#include "teams/TeamScreens.h"
#include "teams/tournament/TeamTournamentManager.h"
#include "teams/tournament/TeamTournamentScreens.h"
#include "teams/wrapper/TeamFeatureWrapper.h"

namespace quorvel {

void InstallTeams(SceneObject& root)
{
    auto& wrapper = root.AddChild<TeamFeatureWrapper>("TeamFeatureWrapper");
    // One object serves both ports.
    Bind<TeamPort>(wrapper);
    Bind<TeamUiPort>(wrapper);
    InstallTeamScreens();
    auto& tournament = root.AddChild<TeamTournamentManager>("TeamTournamentManager");
    tournament.Screens = {
        .OpenTutorial = UIWrapper::OpenPopupTeamTournamentTutorial,
        .OpenMain =
            [](bool hasCountdown, bool requestData, std::function<void()> onClosed) {
                UIWrapper::OpenTeamTournamentMainScreen(hasCountdown, requestData, std::move(onClosed));
            },
        .OpenComplete = [](bool isTeamReward) { UIWrapper::OpenTeamTournamentCompleteScreen(isTeamReward, {}); }};
    Bind<TeamTournamentPort>(tournament);
}

} // namespace quorvel
