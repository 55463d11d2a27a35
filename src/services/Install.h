#pragma once

#include "engine/scene/SceneObject.h"

namespace quorvel {

/// The SDK host and its bridge, the analytics table, and the support services.
void InstallServices(SceneObject& root);

} // namespace quorvel
