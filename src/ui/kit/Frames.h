#pragma once

#include "ui/kit/Buttons.h"

#include <string>

namespace quorvel::kit {

/// A paper card on a veil, with its pieces in a column and as tall as they need. It springs in with its sound and
/// fades out, however it is shown and hidden.
struct Dialog {
    /// The title pill shows when either of these is given, and hides with its label.
    std::string heading;
    Out<TextLabel> title;
    /// With it the dialog has a close button, which the back key presses. Without, it swallows the back key.
    Action onClose;
    Out<RoundButton> closeButton;
    TapSound closeSound = Close;
    Out<Image> card;
    /// For a view that plays the opening sound itself.
    bool opensSilently = false;
    /// For a view that pops its card in with a motion of its own: the dialog then only fades in.
    bool popsInItself = false;

    SceneObject& BuildAround(SceneObject& root) const;
};

/// A whole screen, whose pieces place themselves with At or Fill.
struct Screen {
    /// Unset, what lies under the screen shows through and takes the pointer.
    Sprite backdrop;

    SceneObject& BuildAround(SceneObject& root) const;
};

/// The line along the top of every screen on which its corner buttons, title and coin counter sit, from Anchor::Top.
inline constexpr float TopBarY = -114;
/// Of the first corner button from the screen's side, and from one to the next.
inline constexpr float CornerX = 114;
inline constexpr float CornerStep = 156;
/// Kept free at the bottom of every screen. While there is no banner, this strip lies below the screen's edge.
inline constexpr float BannerHeight = 156;

/// Has the back key press this piece's button while it shows.
Modifier OnBackKey();

} // namespace quorvel::kit
