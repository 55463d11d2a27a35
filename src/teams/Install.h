#pragma once

#include "engine/scene/SceneObject.h"

namespace quorvel {

/// Team play: its views.
void InstallTeams(SceneObject& root);

} // namespace quorvel
