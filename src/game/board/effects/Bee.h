#pragma once

#include "engine/scene/SceneObject.h"

namespace quorvel {

/// The template of a bee: hidden, facing left, and sized for tiles of scale 1.
SceneObject& BuildBee(SceneObject& object);

} // namespace quorvel
