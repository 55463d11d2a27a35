#pragma once

#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"
#include "ui/kit/Piece.h"
#include "ui/kit/Texts.h"

#include <string>

namespace quorvel {

/// One of a row of choices, as the decoration screen's groups and the boards' places are: the one chosen stands wide
/// with its title, the others narrow to their icons. It takes no tap while it is the one chosen.
class UIDecorationSegment : public Component {
public:
    /// How long the width takes to change, and the title to come or go.
    static constexpr float WidthSeconds = 0.125f;
    static constexpr float FadeSeconds = 0.1f;

    struct Options {
        /// Of the button, which the driver and the tests press by it.
        std::string name;
        std::string title;
        Sprite icon;
        float maxWidth = 0;
        float minWidth = 0;
        Action onClick;
    };
    /// Narrow and untitled until it is first set active.
    static kit::Piece Piece(Ref<UIDecorationSegment>* into, Options options);

    /// Widens it and brings its title in, or takes the title away and narrows it.
    void SetActive(bool value);
    bool IsOn() const { return isOn; }
    bool IsInteractable() const { return interactable; }

    float MaxSegmentWidth = 0;
    float MinSegmentWidth = 0;
    Ref<TextLabel> SegmentContent;
    Ref<quorvel::Button> BtnSegment;
    /// On its upper right corner.
    Ref<kit::TagView> ObjMark;

private:
    void OnClick();
    void SetWidth(float width);

    Action onClick;
    Ref<Image> face;
    Ref<Image> edge;
    bool isOn = false;
    bool interactable = true;
};

} // namespace quorvel
