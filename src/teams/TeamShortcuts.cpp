/*
 * Opens team views by UIType, packing any arguments into a list of std::any.
 */
#include "teams/TeamShortcuts.h"

#include "ui/framework/UIWrapper.h"
#include "ui/screens/popups/PopupAction.h"
#include "ui/screens/popups/PopupMessage.h"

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
    // Position and type are the contract with the view: a std::string first, then a bool. The
    // compiler checks neither.
    OpenUI(UIType::PopupTeamInfo, std::vector<std::any>{groupId, showLeaderboard});
}

void OpenPopupEditTeam()
{
    OpenUI(UIType::PopupEditTeam);
}

void OpenTeamPopupMessage(PopupInfo popupInfo)
{
    // The view is opened first, to bring it to the front, and only then given its content.
    OpenUI(UIType::PopupMessage);
    OpenPopupMessage(std::move(popupInfo));
}

void OpenTeamPopupAction(PopupInfo popupInfo)
{
    OpenUI(UIType::PopupAction);
    OpenPopupAction(std::move(popupInfo));
}

} // namespace quorvel::UIWrapper
