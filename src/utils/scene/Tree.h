/*
 * Shows, hides, reorders, reparents and destroys the objects behind targets. The templates check
 * their target through Target::Require, act on the object and return the target for chaining, and
 * the group helpers apply SetActive to one target after another.
 */
#pragma once

#include "utils/scene/Target.h"
#include "utils/scene/TransformChildsIterable.h"

#include <ranges>

namespace quorvel::CustomUtils::QuickSceneObjectUtils {

bool IsActiveSelf(Target target);
/// False for a missing component.
bool IsActiveSelfAndEnable(const Ref<Component>& behaviour);
/// Gives back the flag, not the target.
bool SetActive1(Target target, bool active);
std::vector<Ref<SceneObject>> ChildsList(Target target);
TransformChildsIterable ChildsIterable(Target target);

template <AnyTarget T>
T SetActive(T&& target, bool active)
{
    Target(target).Require("SetActive", active).SetActive(active);
    return target;
}

// Differs from SetActive in the name that the error for a null target carries.
template <AnyTarget T>
T SetActive2(T&& target, bool active)
{
    Target(target).Require("SetActive2", active).SetActive(active);
    return target;
}

template <std::ranges::range Targets>
Targets AllSetActive(Targets&& targets, bool active)
{
    // A null or destroyed element throws here, with the elements before it already switched.
    for (auto&& target : targets)
        SetActive(target, active);
    return targets;
}

/// Hides all of `objects`, then shows the others given.
void SetActiveOnly(std::ranges::range auto&& objects, AnyTarget auto&&... objectsToActives)
{
    // Hiding comes first, so an object that is both in the range and among the others ends up
    // shown, though it is switched off in between.
    AllSetActive(objects, false);
    (SetActive(objectsToActives, true), ...);
}

template <AnyTarget T>
T SendToFront(T&& target)
{
    Target(target).Require("SendToFront").SendToFront();
    return target;
}

template <AnyTarget T>
T SendToBack(T&& target)
{
    // Index 0 is the first sibling, which counts as the back.
    Target(target).Require("SendToBack").SetSiblingIndex(0);
    return target;
}

template <AnyTarget T>
T SetSiblingIndex(T&& target, int index)
{
    Target(target).Require("SetSiblingIndex", index).SetSiblingIndex(index);
    return target;
}

template <AnyTarget T>
T SetSiblingIndex2(T&& target, int index)
{
    // The check happens in the other function, so a null target is reported as SetSiblingIndex.
    return SetSiblingIndex(std::forward<T>(target), index);
}

template <AnyTarget T>
T SetParent(T&& target, const Ref<SceneObject>& parent, bool worldPositionStays = true)
{
    Target(target)
        .Require("SetParent", parent, worldPositionStays)
        .SetParent(parent, worldPositionStays ? KeepWorld::Yes : KeepWorld::No);
    return target;
}

template <AnyTarget T>
T DestroyChilds(T&& target, bool immediately)
{
    // Destroying one child may take another with it, so each Ref is tested just before use and a
    // dead one is skipped.
    for (const Ref<SceneObject>& child : Target(target).Require("DestroyChilds", immediately).Children()) {
        if (child)
            immediately ? child->DestroyNow() : child->Destroy();
    }
    return target;
}

template <AnyTarget T>
T DestroySceneObject(T&& target)
{
    Target(target).Require("DestroySceneObject").Destroy();
    return target;
}

template <AnyTarget T>
T DestroySceneObjectImmediate(T&& target)
{
    // A Ref handed back from here is already dead, so chaining another of these helpers onto it
    // throws.
    Target(target).Require("DestroySceneObjectImmediate").DestroyNow();
    return target;
}

} // namespace quorvel::CustomUtils::QuickSceneObjectUtils
