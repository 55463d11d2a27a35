#include "teams/TeamScreens.h"

#include "teams/button/UIButtonTeam.h"
#include "teams/button/UITeamTutorial.h"
#include "teams/chat/UITeamChat.h"
#include "teams/edit/PopupDesignBadge.h"
#include "teams/edit/PopupEditTeam.h"
#include "teams/find/UITeamGroup.h"
#include "teams/info/PopupTeamInfo.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallTeamScreens()
{
    RegisterFeatureButton(ButtonSlot::Team, UIButtonTeam::Build);
    RegisterView<UITeamChat>(UIType::UITeamChat);
    RegisterView<UITeamGroup>(UIType::UITeamGroup);
    RegisterView<PopupTeamInfo>(UIType::PopupTeamInfo);
    RegisterView<PopupDesignBadge>(UIType::PopupDesignBadge);
    RegisterView<UITeamTutorial>(UIType::UITeamTutorial);
    RegisterView<PopupEditTeam>(UIType::PopupEditTeam);
}

} // namespace quorvel
