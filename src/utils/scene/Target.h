#pragma once

#include "engine/scene/SceneObject.h"
#include "utils/logging/LogUtils.h"

#include <typeinfo>

namespace quorvel::CustomUtils {

/// What the scene helpers act on: a scene object or a component, which stands for its object, by reference or by Ref.
/// It is a parameter type only; keep a Ref.
class Target {
public:
    Target(SceneObject& object) : Target(&object, false, typeid(SceneObject)) {}

    template <std::derived_from<Component> T>
    Target(T& component) : Target(component.IsAlive() ? &component.Object() : nullptr, false, typeid(T))
    {}

    template <class T>
    Target(const Ref<T>& ref) : Target(ref ? Target(*ref) : Target(nullptr, ref.IsNull(), typeid(T)))
    {}

    /// Neither null nor destroyed.
    explicit operator bool() const { return object != nullptr; }
    bool IsNull() const { return isNull; }
    bool IsComponent() const { return *type != typeid(SceneObject); }

    /// These throw as a dead Ref does.
    SceneObject& operator*() const;
    SceneObject* operator->() const { return &**this; }

    /// The same, but the error for a null target describes the call.
    SceneObject& Require(std::string_view operation, const auto&... arguments) const
    {
        if (isNull)
            throw LogUtils::CallerNullException2(ShortTypeName(*type), operation, {AnyText(arguments)...});
        return **this;
    }

private:
    Target(SceneObject* object, bool isNull, const std::type_info& type)
        : object(object && object->IsAlive() ? object : nullptr), isNull(isNull), type(&type)
    {}

    SceneObject* object;
    bool isNull;
    const std::type_info* type;
};

/// For the helpers that hand their target back as it came, so that calls chain.
template <class T>
concept AnyTarget = std::convertible_to<T, Target>;

} // namespace quorvel::CustomUtils
