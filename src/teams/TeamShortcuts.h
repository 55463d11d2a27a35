#pragma once

#include <string>

namespace quorvel::UIWrapper {

/// The player's team; `isNewTeam` when the player has just joined or made it.
void OpenUITeamChat(bool isNewTeam);
/// Finding or making a team.
void OpenUITeamGroup();
/// A team's details, with its members when `showLeaderboard`.
void OpenPopupTeamInfo(const std::string& groupId, bool showLeaderboard);
/// The admin's form for the player's team.
void OpenPopupEditTeam();

} // namespace quorvel::UIWrapper
