#pragma once

#include "engine/scene/SceneObject.h"
#include "utils/pools/PoolObject.h"

namespace quorvel {

class BoxComponent;

/// The letters of a found word, on their way to the board. Its object stands in the middle of the guess text.
class FlyingLetters : public Component {
public:
    /// Sends the tile's letter off from `startX`, and opens the tile when it lands.
    void Send(BoxComponent& tile, float startX);
    /// Those in the air vanish, and open nothing.
    void Clear();

private:
    void OnCreated() override;

    PoolObject PoolTextDisplayAnim;
};

} // namespace quorvel
