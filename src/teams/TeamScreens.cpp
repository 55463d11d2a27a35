/*
 * Ties the slots and UIType values of team play to the classes behind them. Other code opens or
 * fetches these views by UIType alone, so a new team screen needs its entry here as well.
 */
#include "teams/TeamScreens.h"

#include "teams/button/UIButtonTeam.h"
#include "teams/button/UITeamTutorial.h"
#include "teams/chat/UITeamChat.h"
#include "teams/edit/PopupDesignBadge.h"
#include "teams/edit/PopupEditTeam.h"
#include "teams/find/UITeamGroup.h"
#include "teams/info/PopupTeamInfo.h"
#include "teams/tournament/TeamTournamentScreens.h"
#include "teams/tournament/UIButtonTeamTournament.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallTeamScreens()
{
    // Build is handed over as a function and not called on this line.
    RegisterFeatureButton(ButtonSlot::Team, UIButtonTeam::Build);
    RegisterFeatureButton(ButtonSlot::TeamTournament, UIButtonTeamTournament::Build);
    // The class must match the one that GetUITeamChat asks for under this UIType; the same goes
    // for UITeamGroup and UITeamTournament.
    RegisterView<UITeamChat>(UIType::UITeamChat);
    RegisterView<UITeamGroup>(UIType::UITeamGroup);
    RegisterView<PopupTeamInfo>(UIType::PopupTeamInfo);
    RegisterView<PopupDesignBadge>(UIType::PopupDesignBadge);
    RegisterView<UITeamTutorial>(UIType::UITeamTutorial);
    RegisterView<PopupEditTeam>(UIType::PopupEditTeam);
    RegisterView<UITeamTournament>(UIType::UITeamTournament);
    RegisterView<UITeamTournamentTutorial>(UIType::UITeamTournamentTutorial);
    RegisterView<UITeamTournamentComplete>(UIType::UITeamTournamentComplete);
    RegisterView<PopupLeaveTeam>(UIType::PopupLeaveTeam);
}

} // namespace quorvel
