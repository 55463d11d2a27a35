#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

#include <span>
#include <string>

namespace quorvel {

class Component;

/// The one finger: the mouse, while its left button is held. A press and its release never fall in the same frame.
namespace Pointer {

bool IsPressed();
bool WentDown();
bool WentUp();
/// In pixels, from the bottom left. It may lie outside the screen.
Vec2 ScreenPosition();
Vec2 WorldPosition();
/// Every world point that it passed while pressed since the last frame, oldest first and ending where it is (or was
/// let go), so that a quick stroke misses nothing.
std::span<const Vec2> Path();
/// The right button, which no touch screen has: only the developer tools read it.
bool IsSecondaryPressed();

} // namespace Pointer

/// Escape is the back key.
enum class Key { Escape, Enter, Backspace, Delete, Left, Right, Home, End, Q, X, A, F12 };

namespace Keyboard {

bool WentDown(Key key);
/// The UTF-8 text typed since the last frame.
const std::string& Typed();

/// The one component that is being typed into. While there is one, the letter keys are only text.
Ref<Component> Focus();
void SetFocus(Ref<Component> component);

} // namespace Keyboard

/// Where the window, or the driver, puts what the player does. It takes effect in the next frame, in the order
/// given. A frame takes nothing past a press, a release or a key; the rest waits for the following frames.
namespace InputFeed {

void MovePointer(Vec2 screenPosition);
void SetPointerPressed(bool pressed);
void SetSecondaryPressed(bool pressed);
/// In notches; positive scrolls toward the top.
void TurnWheel(float notches);
void PressKey(Key key);
void Type(std::string_view text);

} // namespace InputFeed

/// The engine's own calls.
namespace InputLoop {

/// Takes this frame's share of what was fed, and hands it to the scene.
void Update();
/// For a pause and its end: drops what was fed, and ends a press or a drag with no click.
void Interrupt();

} // namespace InputLoop
} // namespace quorvel
