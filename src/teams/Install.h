#pragma once

namespace quorvel {

class SceneObject;

/// Team play: teams in the realtime tree and the backend's groups, with chat and help. It joins the game through its
/// ports and hub events, and the game plays whole without it.
void InstallTeams(SceneObject& root);

} // namespace quorvel
