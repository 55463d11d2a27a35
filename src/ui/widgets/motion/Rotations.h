#pragma once

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {

/// Turns its object clockwise without end.
class Anim_rotation : public Component {
public:
    /// Degrees a second.
    float Speed = 90;

private:
    void OnUpdate() override
    {
        Object().SetLocalRotation(std::fmod(Object().LocalRotation() - Speed * Time::Delta(), 360.f));
    }
};

/// The same counter-clockwise, and slowly.
class AutoRotate : public Component {
public:
    float RotateSpeed = 5;

private:
    void OnUpdate() override
    {
        Object().SetLocalRotation(std::fmod(Object().LocalRotation() + RotateSpeed * Time::Delta(), 360.f));
    }
};

} // namespace quorvel
