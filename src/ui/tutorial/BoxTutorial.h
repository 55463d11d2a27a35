#pragma once

#include "engine/scene/Component.h"
#include "ui/kit/Piece.h"

#include <span>
#include <string>

namespace quorvel {

class Button;
class TextLabel;

/// The tutorial's text box. It springs up, with a sound, whenever the panel opens.
class BoxTutorial : public Component {
public:
    static kit::Piece Piece(kit::Out<BoxTutorial> into);

    void SetContentBox(float positionY, Vec2 sizeBox, std::string content, bool isHasGotIt, float positionTxtContentY);
    /// Moves the box up or down to the nearest place where it covers none of these areas of the world, between the top
    /// bar and the banner. Where there is none it stays.
    void KeepClearOf(std::span<const Rect> areas);

private:
    void OnEnabled() override;
    static void HandleGotItClick();

    Ref<SceneObject> TransformBoxBG;
    Ref<TextLabel> TxtContent;
    Ref<Button> BtnGotIt;
};

} // namespace quorvel
