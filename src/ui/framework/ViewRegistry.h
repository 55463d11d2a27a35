#pragma once

#include "ui/framework/UIType.h"
#include "ui/framework/UIViewBase.h"

#include <functional>
#include <map>
#include <optional>

namespace quorvel {

struct ViewOptions {
    /// Its place in the drawing order, where its layer's would not do: a hub view that covers the board.
    std::optional<int> order;
    /// For a scene view that is active from the start.
    bool startsShown = false;
};

struct UIAssetInit {
    /// Adds the view's component to an empty object.
    std::function<UIViewBase&(SceneObject&)> ViewTemplate;
    UILayer Layer;
    ViewOptions Options;
};

/// The views that this run has, by type.
std::map<UIType, UIAssetInit>& RegisteredViews();

/// Throws when the type already has a view.
void RegisterView(UIType type, std::function<UIViewBase&(SceneObject&)> viewTemplate, ViewOptions options);

/// Call it from the feature's Install. A scene view must be registered before the UIManager is created.
template <std::derived_from<UIViewBase> View>
void RegisterView(UIType type, ViewOptions options = {})
{
    RegisterView(
        type, [](SceneObject& object) -> UIViewBase& { return object.Add<View>(); }, options);
}

} // namespace quorvel
