#pragma once

#include "engine/canvas/Graphic.h"

namespace quorvel {

/// Follows one press from its start to its end, and tells the handlers that it concerns. Any of them may hide or
/// destroy anything, so it holds only Refs and looks again after every call. Points are in the world.
class PointerRouter {
public:
    void Press(Vec2 point);
    /// Once a frame between the press and the release.
    void Hold(Vec2 point);
    void Release(Vec2 point);
    /// Ends the press with no click.
    void Cancel();

    static void TurnWheel(Vec2 point, float notches);

private:
    void PressGraphic(const PlacedGraphic& hit);
    bool IsOnPressed(Vec2 point) const;
    void LookForDrag(Vec2 point);
    void BeginDrag(const Ref<Component>& handler);
    void EndPress();
    void EndDrag();

    Vec2 origin;
    /// Where the next step of a drag starts from.
    Vec2 last;

    Ref<Graphic> hitGraphic;
    /// Where that graphic was when it was hit. A button that shrinks under the finger is still let go of there.
    Rect hitArea;

    Ref<Component> pressed;
    /// The drag handlers that the press may yet go to, nearest first.
    std::vector<Ref<Component>> candidates;
    Ref<Component> dragged;
};

} // namespace quorvel
