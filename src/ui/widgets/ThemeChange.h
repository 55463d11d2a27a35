#pragma once

#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"

#include <functional>

namespace quorvel {

/// Has its object's image follow the background that the player equips. With the default background on, the image
/// goes back to the screen's own picture. For recording clips, the debug tool can put a plain green in its place.
class ThemeChange : public Component {
public:
    /// An empty sprite changes nothing.
    void ChangeBackground(const Sprite& currentBG);
    /// True shows a plain green in place of the background, false the background again, as it stands by then.
    void ChangeBackgroundGreen(bool hide);

    /// The screen's own picture, where it changes; else the one the image had when it was made.
    std::function<Sprite()> OwnPicture;

private:
    void OnCreated() override;

    Sprite madeWith;
    /// What the green stands in front of.
    Sprite hidden;
    Color hiddenTint;
    bool isGreen = false;
};

} // namespace quorvel
