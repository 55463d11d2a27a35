#pragma once

#include "engine/scene/SceneObject.h"

#include <span>

namespace quorvel {

/// The template of a bee: hidden, facing left, and sized for tiles of scale 1.
SceneObject& BuildBee(SceneObject& object);

/// Shows the bee and sends it along a word, given as world points; `onLetter` hears of each letter as it is reached.
/// The bee then leaves to the right and is destroyed.
void FlyBee(SceneObject& bee, std::span<const Vec2> letters, const std::function<void(int)>& onLetter);

} // namespace quorvel
