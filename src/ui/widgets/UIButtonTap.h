#pragma once

#include "engine/scene/SceneObject.h"

namespace quorvel {

/// Swells the Button on its object while it is pressed.
class UIButtonTap : public Component {
public:
    explicit UIButtonTap(Ref<SceneObject> scaled = {}) : ParentTransform(std::move(scaled)) {}

    /// What is scaled; its own object when unset.
    Ref<SceneObject> ParentTransform;
    /// The resting scale of something that is first shown scaled to nothing.
    float DefaultScale = 1;

private:
    void OnCreated() override;
    void OnPressChanged(bool pressed);

    Vec2 localScale;
};

} // namespace quorvel
