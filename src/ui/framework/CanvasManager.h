#pragma once

#include "engine/scene/SceneObject.h"
#include "ui/framework/UIType.h"

#include <array>

namespace quorvel {

/// The seven layer canvases under the main one.
class CanvasManager {
public:
    explicit CanvasManager(SceneObject& mainCanvas);

    /// Moves a view onto a layer, in front of the others there. For WorldSpace it stays where it is.
    void SetCanvas(SceneObject& view, UILayer layer) const;

    /// The shown children of a layer, views or not.
    int GetUILayerChildCount(UILayer layer) const;
    bool IsUIOpeningInLayer(UILayer layer) const { return GetUILayerChildCount(layer) > 0; }

    SceneObject& CanvasOf(UILayer layer) const;

    /// The order at which a view on that layer is drawn. The canvases' own orders lie under the wheel.
    static int ViewOrder(UILayer layer);

private:
    std::array<Ref<SceneObject>, static_cast<std::size_t>(UILayer::Max)> canvasLayer;
};

} // namespace quorvel
