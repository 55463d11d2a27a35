#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/motion/Tween.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace quorvel {

struct FloatingReward {
    Sprite icon;
    std::string text;
    /// In the world, both.
    Vec2 start;
    float rise = 2;
    /// Seconds between springing up and rising.
    float rest = 0;
};

/// Shows an icon and its text under `parent`, which is in the world. They spring up, rise as they fade, and are gone.
void Float(SceneObject& parent, const FloatingReward& reward, Action onEnd);

/// The timeline's last part for whatever rises and fades: `rise` is in its parent's units.
Tween RiseAndFade(SceneObject& object, float rise, float seconds);

} // namespace quorvel
