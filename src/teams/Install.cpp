#include "teams/Install.h"

#include "engine/scene/SceneObject.h"
#include "game/ports/Port.h"
#include "teams/TeamScreens.h"
#include "teams/wrapper/TeamFeatureWrapper.h"

namespace quorvel {

void InstallTeams(SceneObject& root)
{
    auto& wrapper = root.AddChild<TeamFeatureWrapper>("TeamFeatureWrapper");
    Bind<TeamPort>(wrapper);
    Bind<TeamUiPort>(wrapper);
    InstallTeamScreens();
}

} // namespace quorvel
