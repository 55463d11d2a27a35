#include "teams/Install.h"

#include "teams/button/UITeamTutorial.h"
#include "teams/edit/PopupDesignBadge.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallTeams(SceneObject& root)
{
    RegisterView<UITeamTutorial>(UIType::UITeamTutorial);
    RegisterView<PopupDesignBadge>(UIType::PopupDesignBadge);
}

} // namespace quorvel
