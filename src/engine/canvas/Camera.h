#pragma once

#include "engine/core/Math.h"

/// The picture, in pixels with the origin at the bottom left. Its shape is fixed at the start.
namespace quorvel::Screen {

Vec2 Size();
/// A desktop has no notch, so this is the whole picture.
Rect SafeArea();

/// For the engine, at its start. The camera is fitted to the shape.
void Open(Vec2 size);

} // namespace quorvel::Screen

/// The one orthographic camera, centred on the world's origin.
namespace quorvel::Camera {

/// What it shows at 9:16. It starts out showing at least this much on a screen of any shape.
inline constexpr Vec2 DesignHalfSize{7.1f, 12.65f};

float HalfHeight();
void SetHalfHeight(float halfHeight);
/// Width over height.
float Aspect();
/// The part of the world that is on screen.
Rect View();

Vec2 ScreenToWorld(Vec2 pixel);
Vec2 WorldToScreen(Vec2 point);

} // namespace quorvel::Camera
