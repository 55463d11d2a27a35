#pragma once

#include "engine/graphics/Image.h"
#include "engine/graphics/Particles.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {

/// Particles at the boosters' drawing order: sparkles, unless the options name another sprite.
Particles& AddSparks(SceneObject& object, ParticleOptions options);

/// A picture at the boosters' drawing order, in its own shape and that high.
Image& AddProp(SceneObject& object, const Sprite& sprite, float height);

/// Turns something that is drawn pointing up.
void PointAlong(SceneObject& object, Vec2 direction);

} // namespace quorvel
