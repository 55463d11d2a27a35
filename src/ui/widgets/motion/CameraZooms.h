#pragma once

#include "engine/scene/Component.h"

namespace quorvel {

// Each steps the camera's half-height once a frame, from its own start to its own end, and then disables itself.

class CameraZoomIn : public Component {
    void OnCreated() override;
    void OnUpdate() override;
};

class CameraZoomOut : public Component {
    void OnCreated() override;
    void OnUpdate() override;
};

} // namespace quorvel
