/*
 * Attaches callbacks to a component and returns the component, so that calls chain. Per-frame
 * actions are added to the UpdateAction event, while a delayed one waits in a routine started on
 * the component itself.
 */
#include "utils/routines/CustomBehaviour.h"

#include "engine/scene/SceneObject.h"

namespace quorvel::CustomUtils {

CustomBehaviour& CustomBehaviour::AddUpdateAction(Action updateAction)
{
    if (updateAction)
        UpdateAction.Add(*this, std::move(updateAction));
    return *this;
}

CustomBehaviour& CustomBehaviour::SetUpdateAction(Action updateAction)
{
    UpdateAction.Clear();
    return AddUpdateAction(std::move(updateAction));
}

CustomBehaviour& CustomBehaviour::AddDelayAction(Action action, float time, bool destroySceneObject)
{
    StartRoutine(RunActionAfter(std::move(action), time, destroySceneObject));
    return *this;
}

Routine CustomBehaviour::RunActionAfter(Action action, float time, bool destroySceneObject)
{
    // The object can go away during the wait or through the action itself, so a Ref is kept and
    // tested again before Destroy.
    const Ref<SceneObject> object = Object();
    co_await WaitSeconds{time};
    Run(action);
    if (destroySceneObject && object)
        object->Destroy();
}

} // namespace quorvel::CustomUtils
