#include "teams/Install.h"

#include "engine/scene/SceneObject.h"
#include "game/ports/Port.h"
#include "game/ports/TeamTournamentPort.h"
#include "teams/TeamScreens.h"
#include "teams/tournament/TeamTournamentManager.h"
#include "teams/wrapper/TeamFeatureWrapper.h"

namespace quorvel {

void InstallTeams(SceneObject& root)
{
    auto& wrapper = root.AddChild<TeamFeatureWrapper>("TeamFeatureWrapper");
    Bind<TeamPort>(wrapper);
    Bind<TeamUiPort>(wrapper);
    InstallTeamScreens();
    Bind<TeamTournamentPort>(root.AddChild<TeamTournamentManager>("TeamTournamentManager"));
}

} // namespace quorvel
