#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"

#include <functional>

namespace quorvel {

/// Has its object's image follow the background that the player equips. With the default background on, the image
/// goes back to the screen's own picture.
class ThemeChange : public Component {
public:
    /// An empty sprite changes nothing.
    void ChangeBackground(const Sprite& currentBG);

    /// The screen's own picture, where it changes; else the one the image had when it was made.
    std::function<Sprite()> OwnPicture;

private:
    void OnCreated() override;

    Sprite madeWith;
};

} // namespace quorvel
