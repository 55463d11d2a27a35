/*
 * Creates scene objects and checks targets before they are used. Parent rejects a dead target for
 * the two functions that make objects, and Owner does so for the component templates in the
 * header, putting the operation and the component type into the error.
 */
#include "utils/scene/Creation.h"

#include <fmt/format.h>

#include <stdexcept>

namespace quorvel::CustomUtils::QuickSceneObjectUtils {
namespace {

SceneObject& Parent(Target parent)
{
    if (!parent)
        throw std::runtime_error("Parent to instantiate gameObject is null.");
    return *parent;
}

} // namespace

SceneObject& Instantiate(Target parent, const Template& prefab)
{
    // When both are missing, a parent that is a component is reported before the template, and an object after it.
    if (!prefab && (parent || !parent.IsComponent()))
        throw std::runtime_error("prefab is null.");
    // Parent is evaluated first, so the template never runs when there is no live parent to hold
    // the copy.
    return Parent(parent).Instantiate({}, [&](SceneObject& copy) -> SceneObject& {
        prefab(copy);
        return copy;
    });
}

SceneObject& InstantiateNewSceneObject(Target parent, std::string name)
{
    return Parent(parent).AddChild(std::move(name));
}

void DestroyComponent(const Ref<Component>& component)
{
    // A null or destroyed component is passed over in silence.
    if (component)
        component->DestroyComponent();
}

SceneObject& detail::Owner(Target owner, std::string_view caller, std::string_view operation,
                           const std::type_info& component)
{
    // Target::Require would give a destroyed target a different error from a null one; this test
    // makes no such distinction.
    if (!owner)
        throw LogUtils::CallerNullException2(caller, fmt::format("{}<{}>", operation, ShortTypeName(component)));
    return *owner;
}

} // namespace quorvel::CustomUtils::QuickSceneObjectUtils
