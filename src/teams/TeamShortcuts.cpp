#include "teams/TeamShortcuts.h"

#include "ui/framework/UIWrapper.h"

#include <any>
#include <vector>

namespace quorvel::UIWrapper {

void OpenUITeamChat(bool isNewTeam)
{
    OpenUI(UIType::UITeamChat, std::vector<std::any>{isNewTeam});
}

void OpenUITeamGroup()
{
    OpenUI(UIType::UITeamGroup);
}

void OpenPopupTeamInfo(const std::string& groupId, bool showLeaderboard)
{
    OpenUI(UIType::PopupTeamInfo, std::vector<std::any>{groupId, showLeaderboard});
}

void OpenPopupEditTeam()
{
    OpenUI(UIType::PopupEditTeam);
}

} // namespace quorvel::UIWrapper
