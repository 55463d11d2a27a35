#pragma once

#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"

namespace quorvel {

/// Turns presses into clicks. It has no look; a graphic on it or below it must block the pointer.
class Button : public Component, public PressHandler {
public:
    Event<> OnClick;
    /// True at the press and false at its end, for feedback.
    Event<bool> OnPressChanged;
    Event<bool> OnInteractableChanged;

    /// A button that is not interactable still takes the press, and does nothing with it.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    /// Real seconds after a click in which further clicks are ignored, so that a double tap acts once.
    float RepeatGuard = 0;

    /// Exactly what a tap does.
    void Click();

    void OnPointerDown(Vec2 point) override;
    void OnPointerUp() override;
    void OnPointerClick() override;

protected:
    /// What a click does.
    virtual void Act();
    void OnDisabled() override;

private:
    void SetPressed(bool value);
    void CancelPress();

    bool isInteractable = true;
    bool isPressed = false;
    /// The press began here and nothing has cancelled it since.
    bool isArmed = false;
    double ignoreClicksUntil = 0;
};

} // namespace quorvel
