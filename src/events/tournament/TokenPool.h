#pragma once

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace quorvel {

/// A tournament's tokens over the found words, the tournament's and the team tournament's alike: one is made for each
/// word found while the others still rise, and a token that has gone up is taken again.
class TokenPool {
public:
    /// Under the board; called once, before the first token.
    void Create(SceneObject& board, const std::string& name);
    /// Shows the amount at a world point, to rise after `delayTime` seconds. Nothing before the pool is made, or for
    /// no amount.
    void CollectToken(Vec2 position, float scale, int amount, float delayTime);

private:
    Ref<SceneObject> parent;
};

} // namespace quorvel
