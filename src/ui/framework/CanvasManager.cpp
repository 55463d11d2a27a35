/*
 * Builds one canvas per UI layer under the main canvas and puts views on them. The layer's number
 * ties everything together: it is the index into canvasLayer, the canvas's sorting order and, for
 * the layers without a theme order, the order of the views too.
 */
#include "ui/framework/CanvasManager.h"

#include "engine/canvas/Canvas.h"
#include "theme/Order.h"
#include "ui/widgets/layout/BannerAdapters.h"

#include <fmt/format.h>

namespace quorvel {

CanvasManager::CanvasManager(SceneObject& mainCanvas)
{
    // Entry n names the canvas that CanvasOf returns for the layer of value n, so the names have
    // to follow the order of UILayer: index 4 gives "CanvasPopup" with sorting order 4.
    constexpr std::array Names{"Bottom", "Background", "Hub", "Menu", "Popup", "Tutorial", "AlwaysOnTop"};
    for (std::size_t layer = 0; layer < canvasLayer.size(); ++layer) {
        SceneObject& canvas = mainCanvas.AddChild(fmt::format("Canvas{0}", Names[layer])).Fill();
        canvas.Add<Canvas>(static_cast<int>(layer));
        canvas.Add<CanvasGroup>();
        canvas.Add<SafeAreaCanvas>();
        canvasLayer[layer] = canvas;
    }
}

void CanvasManager::SetCanvas(SceneObject& view, UILayer layer) const
{
    if (layer != UILayer::WorldSpace)
        view.SetParent(CanvasOf(layer)).SendToFront();
}

int CanvasManager::GetUILayerChildCount(UILayer layer) const
{
    const auto children = CanvasOf(layer).Children();
    return static_cast<int>(std::ranges::count_if(children, [](const auto& child) { return child->IsActive(); }));
}

SceneObject& CanvasManager::CanvasOf(UILayer layer) const
{
    // A value that has no canvas throws std::out_of_range here.
    return *canvasLayer.at(static_cast<std::size_t>(layer));
}

int CanvasManager::ViewOrder(UILayer layer)
{
    switch (layer) {
    case UILayer::Popup: return theme::Order::Popup;
    case UILayer::Tutorial: return theme::Order::Tutorial;
    case UILayer::AlwaysOnTop: return theme::Order::AlwaysOnTop;
    default: return static_cast<int>(layer);
    }
}

} // namespace quorvel
