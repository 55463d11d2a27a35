/*
 * Turns a press and its release into at most one click. OnPointerDown arms the button, and
 * OnPointerClick uses that up and goes on through Click to Act; disabling the button or making it
 * not interactable in between disarms it.
 */
#include "engine/widgets/Button.h"

#include "engine/core/Time.h"

namespace quorvel {

bool Button::IsInteractable() const
{
    return isInteractable;
}

void Button::SetInteractable(bool interactable)
{
    if (std::exchange(isInteractable, interactable) == interactable)
        return;
    CancelPress();
    OnInteractableChanged(interactable);
}

void Button::Click()
{
    if (!isInteractable || !IsActiveAndEnabled() || Time::RealElapsed() < ignoreClicksUntil)
        return;
    // Set before Act, so with a positive RepeatGuard a handler that calls Click again is ignored
    // as well.
    ignoreClicksUntil = Time::RealElapsed() + RepeatGuard;
    Act();
}

void Button::OnPointerDown(Vec2 /*point*/)
{
    // A press that lands while the button is not interactable stays without effect, even if it
    // becomes interactable before the release.
    isArmed = isInteractable;
    SetPressed(isInteractable);
}

void Button::OnPointerUp()
{
    SetPressed(false);
}

void Button::OnPointerClick()
{
    if (std::exchange(isArmed, false))
        Click();
}

void Button::Act()
{
    OnClick();
}

void Button::OnDisabled()
{
    CancelPress();
}

void Button::SetPressed(bool value)
{
    if (std::exchange(isPressed, value) != value)
        OnPressChanged(value);
}

void Button::CancelPress()
{
    isArmed = false;
    SetPressed(false);
}

} // namespace quorvel
