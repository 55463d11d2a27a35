#pragma once

#include "engine/scene/SceneObject.h"

namespace quorvel {

/// The live competitions: their managers, buttons and views.
void InstallEvents(SceneObject& root);

} // namespace quorvel
