#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace quorvel {

class SceneObject;

// The topmost graphic that blocks the pointer is hit. The press then goes to the nearest enabled component of each
// of these two kinds, on the graphic's object or above it. All points are in the world.

class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPointerDown(Vec2 /*point*/) {}
    /// When the press ends, wherever that is, or turns into a drag of something else, or when the handler is covered
    /// or hidden.
    virtual void OnPointerUp() {}
    /// After OnPointerUp, when the press ended on the same handler.
    virtual void OnPointerClick() {}
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// Whether a drag that sets off this way is its business; if not, the next handler above is asked.
    virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
    /// Whether a press begins the drag at once and presses nothing, as when a finger stops a flying list.
    virtual bool CatchesPress() const { return false; }
    virtual void OnBeginDrag(Vec2 /*point*/) {}
    /// In every frame of the drag, even when the pointer stands still.
    virtual void OnDrag(Vec2 /*point*/, Vec2 /*delta*/) {}
    virtual void OnEndDrag() {}
    /// True when it used the turn.
    virtual bool OnWheel(float /*notches*/) { return false; }
};

/// The object of the graphic that a press at that world point would hit.
Ref<SceneObject> HitTest(Vec2 point);

} // namespace quorvel
