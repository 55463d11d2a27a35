/*
 * Holds the run's picture size and the camera's half height, and derives the view and the
 * conversions between pixels and world units from these two. Changing the half height invalidates
 * the layout.
 */
#include "engine/canvas/Camera.h"

#include "engine/canvas/Layout.h"
#include "engine/core/PerRun.h"

namespace quorvel {
namespace {

struct Viewport {
    Vec2 pixels{540, 960};
    float halfHeight = Camera::DesignHalfSize.y;
};

} // namespace

Vec2 Screen::Size()
{
    return PerRun<Viewport>().pixels;
}

Rect Screen::SafeArea()
{
    return {{}, Size()};
}

void Screen::Open(Vec2 size)
{
    PerRun<Viewport>().pixels = size;
    // Aspect reads the size stored just above. At 1:2 the width decides, 7.1 / 0.5 = 14.2; at 1:1
    // the design height of 12.65 does.
    Camera::SetHalfHeight(std::max(Camera::DesignHalfSize.y, Camera::DesignHalfSize.x / Camera::Aspect()));
}

float Camera::HalfHeight()
{
    return PerRun<Viewport>().halfHeight;
}

void Camera::SetHalfHeight(float halfHeight)
{
    PerRun<Viewport>().halfHeight = halfHeight;
    InvalidateLayout();
}

float Camera::Aspect()
{
    return Screen::Size().x / Screen::Size().y;
}

Rect Camera::View()
{
    const Vec2 half = Vec2{Aspect(), 1} * HalfHeight();
    return {-half, half};
}

Vec2 Camera::ScreenToWorld(Vec2 pixel)
{
    return (pixel - Screen::Size() / 2) * (2 * HalfHeight() / Screen::Size().y);
}

Vec2 Camera::WorldToScreen(Vec2 point)
{
    return point * (Screen::Size().y / (2 * HalfHeight())) + Screen::Size() / 2;
}

} // namespace quorvel
