#pragma once

#include "engine/core/Math.h"
#include "game/ports/Port.h"

namespace quorvel {

class SceneObject;

/// What the two tournaments' ports share: while one runs, a token floats over each word that is found.
struct BoardTokenPort {
    virtual ~BoardTokenPort() = default;

    virtual bool IsActive() const { return false; }
    /// Called once, before the first token.
    virtual void CreateTokenPool(SceneObject& parent) {}
    /// Shows the amount at a world point, to float away after `delayTime` seconds.
    virtual void CollectToken(Vec2 position, float scale, int amount, float delayTime) {}
};

} // namespace quorvel
