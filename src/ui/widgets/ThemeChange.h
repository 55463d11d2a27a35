#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"

namespace quorvel {

/// Has its object's image follow the background that the player equips.
class ThemeChange : public Component {
public:
    /// An empty sprite changes nothing.
    void ChangeBackground(const Sprite& currentBG);

private:
    void OnCreated() override;
};

} // namespace quorvel
