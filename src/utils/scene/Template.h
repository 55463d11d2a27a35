#pragma once

#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>

namespace quorvel {

/// Builds one copy of something onto a new, empty object.
using Template = std::function<void(SceneObject&)>;

/// A copy that stays hidden, so that none of its hooks runs before it is placed and shown.
inline SceneObject& InstantiateHidden(SceneObject& parent, std::string name, const Template& build)
{
    return parent.Instantiate(std::move(name), [&](SceneObject& copy) -> SceneObject& {
        build(copy);
        return copy.SetActive(false);
    });
}

} // namespace quorvel
