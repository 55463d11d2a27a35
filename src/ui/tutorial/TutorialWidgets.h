#pragma once

#include "engine/scene/Component.h"
#include "ui/kit/Piece.h"

#include <string>

namespace quorvel {

class Button;
class TextLabel;

/// An arrow whose position is its tip, and which bobs while it shows. At no rotation it points to the right.
kit::Piece PointingArrow(float degrees);
/// How far back from its tip such an arrow reaches, as it bobs.
inline constexpr float PointingArrowReach = 138 + 3 * 12;

/// The paper of a tutorial's text, with the button that dismisses it. Give it a size.
kit::Piece TutorialPaper(kit::Out<TextLabel> text, Ref<Button>* gotIt, Action onGotIt);

// These two are for screens that place their own tutorial. Both start hidden.

class TutorialArrow : public Component {
public:
    static kit::Piece Piece(float degrees, kit::Out<TutorialArrow> into);

    void SetActiveWithArrowEnable(bool arrowEnable);

private:
    Ref<SceneObject> _arrow;
};

class TutorialBox : public Component {
public:
    static kit::Piece Piece(Vec2 size, kit::Out<TutorialBox> into);

    /// The button shows only with an action.
    void SetActiveAndText(std::string text, Action gotItButton = {});

private:
    Ref<TextLabel> _text;
    Ref<Button> _button;
    Action onGotIt;
};

} // namespace quorvel
