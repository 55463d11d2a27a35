/*
 * Scales a target up by a tenth while the button is pressed and back on release.
 */
#include "ui/widgets/UIButtonTap.h"

#include "engine/motion/Tween.h"
#include "engine/widgets/Button.h"

namespace quorvel {

void UIButtonTap::OnCreated()
{
    if (!ParentTransform)
        ParentTransform = Object();
    localScale = ParentTransform->LocalScale();
    if (localScale == Vec2{})
        localScale = {DefaultScale, DefaultScale};
    Object().Get<Button>()->OnPressChanged.Add(*this, &UIButtonTap::OnPressChanged);
}

void UIButtonTap::OnPressChanged(bool pressed)
{
    // Ends the tween still running, so a quick press and release do not pull the scale both ways.
    Tweens::Kill(*ParentTransform);
    Tweens::Scale(*ParentTransform, pressed ? localScale * 1.1f : localScale, 0.1f);
}

} // namespace quorvel
