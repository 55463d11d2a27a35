/*
 * Fetches the team screens by their UIType, and switches the team tournament's loading cover
 * through the screen fetched that way.
 */
#include "teams/TeamGetters.h"

#include "teams/chat/UITeamChat.h"
#include "teams/find/UITeamGroup.h"
#include "teams/tournament/TeamTournamentScreens.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {

Ref<UITeamChat> UIWrapper::GetUITeamChat()
{
    return GetUI<UITeamChat>(UIType::UITeamChat, true);
}

Ref<UITeamGroup> UIWrapper::GetUITeamGroup()
{
    return GetUI<UITeamGroup>(UIType::UITeamGroup, true);
}

Ref<UITeamTournament> UIWrapper::GetUITeamTournament()
{
    return GetUI<UITeamTournament>(UIType::UITeamTournament, true);
}

void UIWrapper::ShowLoadingTeamTournament(bool isShow)
{
    const Ref<UITeamTournament> screen = GetUITeamTournament();
    // With no screen to be had, the request is dropped, so callers need no check of their own.
    if (!screen)
        return;
    if (isShow)
        screen->ShowLoading();
    else
        screen->EndLoadingTimeOut(false);
}

} // namespace quorvel
