#pragma once

namespace quorvel {

class SceneObject;

/// Builds the world: the level database, the play controller, the profile, the dictionaries, the board and the wheel.
/// It comes before any view, because the controller must be created before something pauses it.
void InstallGame(SceneObject& root);

} // namespace quorvel
