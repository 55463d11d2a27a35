#pragma once

#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

namespace quorvel {

/// An engine with a root canvas, and a finger. Points are in canvas units, from the centre.
class PointerTest : public EngineTest {
protected:
    PointerTest();

    /// A new child that takes the pointer.
    static SceneObject& AddPanel(SceneObject& parent, Vec2 center = {}, Vec2 size = {400, 400});

    // Each of these takes one frame.
    void PressAt(Vec2 point);
    void MoveTo(Vec2 point);
    void Release();
    void TurnWheelAt(Vec2 point, float notches);

    void TapAt(Vec2 point);
    /// Presses and moves evenly, and does not let go.
    void Drag(Vec2 from, Vec2 to, int frames = 10);

    Ref<SceneObject> canvas;

private:
    void Aim(Vec2 point);
};

} // namespace quorvel
