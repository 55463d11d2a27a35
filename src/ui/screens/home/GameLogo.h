#pragma once

#include "engine/motion/Tween.h"
#include "ui/kit/Piece.h"

#include <vector>

namespace quorvel {

class LogoView : public Component {
public:
    /// Sends a wave through the tiles, alongside what was last appended to the timeline.
    void Hop(const Sequence& timeline) const;

private:
    friend struct GameLogo;
    std::vector<Ref<SceneObject>> tiles;
};

/// The game's name in tiles. It places itself, so it stands still when the start-up screen gives way to home.
struct GameLogo {
    kit::Out<LogoView> into;

    SceneObject& Build(SceneObject& screen) const;
};

} // namespace quorvel
