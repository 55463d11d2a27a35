#pragma once

namespace quorvel {

class SceneObject;

/// The live competitions. They join the game only through ports, views and hub events, and the game plays whole
/// without them.
void InstallEvents(SceneObject& root);

} // namespace quorvel
