#pragma once

#include "engine/core/PerRun.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {

/// A hidden object that fills the popup layer.
SceneObject& AddLoosePopupObject();

/// The one popup of a class that has no UIType, brought to the front of the popup layer. It is made on first use,
/// hidden, and from its `Build()`.
template <std::derived_from<Component> T>
T& LoosePopup()
{
    Ref<T>& popup = PerRun<Ref<T>>();
    if (!popup) {
        popup = AddLoosePopupObject().Add<T>();
        popup->Build();
    }
    popup->Object().SendToFront();
    return *popup;
}

} // namespace quorvel
