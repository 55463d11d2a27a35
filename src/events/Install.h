#pragma once

#include "engine/scene/SceneObject.h"

namespace quorvel {

/// The live competitions: their managers, buttons and views. They join the game only through ports, views and hub
/// events, and the game plays whole without them.
void InstallEvents(SceneObject& root);

} // namespace quorvel
