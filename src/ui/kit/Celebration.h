#pragma once

#include "engine/graphics/Particles.h"
#include "theme/Palette.h"
#include "ui/kit/Piece.h"

namespace quorvel::kit {

/// A sunburst for behind a prize. Whenever it is shown it turns a little and comes to rest.
struct Rays {
    Out<Component> into;
    float radius = 600;
    Color color = theme::Sunlight;

    SceneObject& Build(SceneObject& parent) const;
};

/// One throw of confetti from its place whenever it is shown, and at every Play. It is gone after a few seconds.
struct Confetti {
    Out<Particles> into;
    int count = 70;

    SceneObject& Build(SceneObject& parent) const;
};

/// A short twinkle all over its rectangle whenever it is shown.
struct Sparkles {
    Out<Particles> into;
    Vec2 size{240, 240};

    SceneObject& Build(SceneObject& parent) const;
};

} // namespace quorvel::kit
