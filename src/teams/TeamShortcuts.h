#pragma once

#include <string>

namespace quorvel {
struct PopupInfo;
}

namespace quorvel::UIWrapper {

/// The player's team; `isNewTeam` when the player has just joined or made it.
void OpenUITeamChat(bool isNewTeam);
/// Finding or making a team.
void OpenUITeamGroup();
/// A team's details, with its members when `showLeaderboard`.
void OpenPopupTeamInfo(const std::string& groupId, bool showLeaderboard);
/// The admin's form for the player's team.
void OpenPopupEditTeam();

/// A message, or a question, in front of the team screens: each of those is a popup too, and one made later than
/// the message's own view would stand over it.
void OpenTeamPopupMessage(PopupInfo popupInfo);
void OpenTeamPopupAction(PopupInfo popupInfo);

} // namespace quorvel::UIWrapper
