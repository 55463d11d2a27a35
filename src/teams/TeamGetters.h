#pragma once

#include "engine/core/Lifetime.h"

namespace quorvel {

class UITeamChat;
class UITeamGroup;
class UITeamTournament;

namespace UIWrapper {

/// Each is made and shown first if it never was.
Ref<UITeamChat> GetUITeamChat();
Ref<UITeamGroup> GetUITeamGroup();
Ref<UITeamTournament> GetUITeamTournament();
/// The team tournament's loading cover, on a screen made first if it never was.
void ShowLoadingTeamTournament(bool isShow);

} // namespace UIWrapper
} // namespace quorvel
