#pragma once

namespace quorvel {

/// The screens, popups and home button of team play.
void InstallTeamScreens();

} // namespace quorvel
