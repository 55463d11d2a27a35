/*
 * Moves the camera's half-height by a fixed amount per frame, so how long a zoom lasts depends on
 * the frame rate.
 */
#include "ui/widgets/motion/CameraZooms.h"

#include "engine/canvas/Camera.h"

namespace quorvel {

namespace {

constexpr float Far = 5;

} // namespace

void CameraZoomIn::OnCreated()
{
    Camera::SetHalfHeight(Far);
}

void CameraZoomIn::OnUpdate()
{
    if (Camera::HalfHeight() > 1.75f)
        Camera::SetHalfHeight(Camera::HalfHeight() - 0.1f);
    else
        SetEnabled(false);
}

void CameraZoomOut::OnCreated()
{
    Camera::SetHalfHeight(0.1f);
}

void CameraZoomOut::OnUpdate()
{
    // From 0.1 to 5 in steps of 0.07 takes about 70 frames; the cap keeps the last step from
    // passing Far.
    Camera::SetHalfHeight(std::min(Camera::HalfHeight() + 0.07f, Far));
    SetEnabled(Camera::HalfHeight() < Far);
}

} // namespace quorvel
