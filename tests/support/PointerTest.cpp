/*
 * Turns pointer gestures in canvas units into input for the engine. Each gesture aims first, then
 * changes the button or wheel, then steps one frame, so position and action arrive together.
 */
#include "support/PointerTest.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/input/Input.h"

namespace quorvel {

// The base class has already started the engine, so the scene's root exists here.
PointerTest::PointerTest() : canvas(Scene::Root().AddChild("Canvas"))
{
    canvas->Add<Canvas>(0);
    canvas->Add<CanvasScaler>();
}

SceneObject& PointerTest::AddPanel(SceneObject& parent, Vec2 center, Vec2 size)
{
    SceneObject& panel = parent.AddChild("Panel").Place(Anchor::Center, center).SetSizeDelta(size);
    panel.Add<Image>().BlocksPointer = true;
    return panel;
}

void PointerTest::PressAt(Vec2 point)
{
    Aim(point);
    InputFeed::SetPointerPressed(true);
    Step();
}

void PointerTest::MoveTo(Vec2 point)
{
    Aim(point);
    Step();
}

void PointerTest::Release()
{
    InputFeed::SetPointerPressed(false);
    Step();
}

void PointerTest::TurnWheelAt(Vec2 point, float notches)
{
    Aim(point);
    InputFeed::TurnWheel(notches);
    Step();
}

void PointerTest::TapAt(Vec2 point)
{
    PressAt(point);
    Release();
}

void PointerTest::Drag(Vec2 from, Vec2 to, int frames)
{
    PressAt(from);
    // Starts at 1, since the press was already at `from`: 10 frames from 0 to 100 move to 10, 20
    // and on to 100.
    for (int frame = 1; frame <= frames; ++frame)
        MoveTo(Lerp(from, to, float(frame) / float(frames)));
}

void PointerTest::Aim(Vec2 point)
{
    // Computed afresh for each event, so a canvas or camera that moved in between is taken into
    // account.
    InputFeed::MovePointer(Camera::WorldToScreen(canvas->LocalToWorld().Apply(point)));
}

} // namespace quorvel
