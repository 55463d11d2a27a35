#pragma once

namespace quorvel {

class SceneObject;

/// The live events that run on the shared schedule: their managers, buttons and views. They join the game only
/// through ports, views, feature buttons and hub events, and the game plays whole without them.
void InstallEvents(SceneObject& root);

} // namespace quorvel
