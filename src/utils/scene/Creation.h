#pragma once

#include "utils/pools/SimplePoolManager.h"
#include "utils/scene/Target.h"
#include "utils/scene/Template.h"

#include <string>
#include <typeinfo>

// Making objects, and finding and adding components. Here a destroyed target is reported like a null one.

namespace quorvel::CustomUtils::QuickSceneObjectUtils {

SceneObject& Instantiate(Target parent, const Template& prefab);
SceneObject& InstantiateNewSceneObject(Target parent, std::string name);

/// At the end of the frame.
void DestroyComponent(const Ref<Component>& component);

namespace detail {

SceneObject& Owner(Target owner, std::string_view caller, std::string_view operation, const std::type_info& component);

} // namespace detail

/// Null when the copy has no such component; it stays in the scene even so.
template <class T>
Ref<T> Instantiate(Target parent, const Template& prefab)
{
    return Instantiate(parent, prefab).Get<T>();
}

template <class T>
Ref<T> Instantiate(Target parent, SimplePoolManager<T>& pool)
{
    return pool.Instantiate(*parent);
}

/// The object is named after the component.
template <class T>
T& InstantiateNewSceneObject(Target parent)
{
    return InstantiateNewSceneObject(parent, ShortTypeName(typeid(T))).Add<T>();
}

template <class T>
bool GetComponent(Target owner, Ref<T>& found)
{
    found = detail::Owner(owner, "component", "GetComponent", typeid(T)).Get<T>();
    return bool(found);
}

/// The first on the owner or below it.
template <class T>
bool GetComponentInChildren(Target owner, Ref<T>& found)
{
    const auto all = detail::Owner(owner, "component", "GetComponentInChildren", typeid(T)).GetAllInChildren<T>();
    found = all.empty() ? nullptr : all.front();
    return bool(found);
}

template <class T>
bool TryGetComponent(Target owner, const std::function<void(T&)>& getComponentAndRunAction)
{
    Ref<T> found;
    if (!GetComponent(owner, found))
        return false;
    if (getComponentAndRunAction)
        getComponentAndRunAction(*found);
    return true;
}

template <class T>
T& AddComponent(Target owner)
{
    return detail::Owner(owner, "component", "AddComponent", typeid(T)).Add<T>();
}

/// The one it has, or else a new one.
template <class T>
T& TryAddComponent(Target owner)
{
    const auto caller = owner.IsComponent() ? "component" : "gameObject";
    return detail::Owner(owner, caller, "TryAddComponent", typeid(T)).GetOrAdd<T>();
}

} // namespace quorvel::CustomUtils::QuickSceneObjectUtils
