#pragma once

namespace quorvel {

class SceneObject;

/// Something to work towards and somewhere to be seen: the battle pass, the decoration and the leaderboards. It joins
/// the game only through ports, views and hub events, and the game plays whole without it.
void InstallProgression(SceneObject& root);

} // namespace quorvel
