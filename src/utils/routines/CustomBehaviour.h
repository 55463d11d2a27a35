#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace quorvel::CustomUtils {

/// A component made of callbacks.
class CustomBehaviour : public Component {
public:
    /// Raised in every frame.
    Event<> UpdateAction;

    CustomBehaviour& AddUpdateAction(Action updateAction);
    /// Replaces them all; an empty action leaves none.
    CustomBehaviour& SetUpdateAction(Action updateAction);

    CustomBehaviour& AddDelayAction(Action action, float time, bool destroySceneObject);
    Routine RunActionAfter(Action action, float time, bool destroySceneObject);

protected:
    void OnUpdate() override { UpdateAction(); }
};

} // namespace quorvel::CustomUtils
