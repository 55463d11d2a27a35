/*
 * Reports and switches the active state of a target's object, and offers its children either as a
 * list or as a walk that looks them up one by one.
 */
#include "utils/scene/Tree.h"

namespace quorvel::CustomUtils::QuickSceneObjectUtils {

bool IsActiveSelf(Target target)
{
    return target.Require("IsActiveSelf").IsActiveSelf();
}

bool IsActiveSelfAndEnable(const Ref<Component>& behaviour)
{
    // The Ref is tested first, which keeps a null or destroyed component from being dereferenced.
    return behaviour && behaviour->IsEnabled() && behaviour->Object().IsActiveSelf();
}

bool SetActive1(Target target, bool active)
{
    target.Require("SetActive1", active).SetActive(active);
    return active;
}

std::vector<Ref<SceneObject>> ChildsList(Target target)
{
    return target.Require("ChildsList").Children();
}

TransformChildsIterable ChildsIterable(Target target)
{
    return TransformChildsIterable(target.Require("ChildsIterable"));
}

} // namespace quorvel::CustomUtils::QuickSceneObjectUtils
