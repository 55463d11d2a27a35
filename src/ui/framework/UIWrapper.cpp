#include "ui/framework/UIWrapper.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/PerRun.h"
#include "theme/Order.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/ViewRegistry.h"

#include <algorithm>

namespace quorvel::UIWrapper {

bool HasView(UIType type)
{
    return RegisteredViews().contains(type);
}

void OpenUI(UIType uiType, const UIData& uiData, UILayer uiLayer, const Action& callBackLoaded)
{
    UIManager::Instance()->OpenUI(uiType, uiData, uiLayer, callBackLoaded);
}

void OpenUI(UIType type, std::vector<std::any> parameters)
{
    OpenUI(type, parameters.empty() ? UIData{} : std::make_shared<UIDataBase>(std::move(parameters)));
}

void CloseUI(UIType type, bool isDestroy)
{
    UIManager::Instance()->CloseUI(type, isDestroy);
}

Ref<UIViewBase> GetUI(UIType type, bool openUI)
{
    const auto manager = UIManager::Instance();
    return manager ? manager->GetUI(type, openUI) : nullptr;
}

bool IsUIOpening(UIType type)
{
    const auto manager = UIManager::Instance();
    return manager && manager->IsUIOpening(type);
}

bool CheckUIOpeningAndClose(UIType type)
{
    if (!IsUIOpening(type))
        return false;
    CloseUI(type, false);
    return true;
}

int GetUILayerChildCount(UILayer layer)
{
    return UIManager::Instance()->Canvases().GetUILayerChildCount(layer);
}

bool IsUIOpeningInLayer(UILayer layer)
{
    return UIManager::Instance()->Canvases().IsUIOpeningInLayer(layer);
}

bool IsOpeningPopupOrTutorial()
{
    return IsUIOpeningInLayer(UILayer::Popup) || IsUIOpeningInLayer(UILayer::Tutorial);
}

bool IsPopupShowing()
{
    // Kept for the run, as this is asked in every frame while a lesson waits.
    struct Drawn {
        std::vector<PlacedGraphic> placed;
    };
    std::vector<PlacedGraphic>& placed = PerRun<Drawn>().placed;
    PlaceGraphics(placed);
    // A hundredth of a unit in, for the rounding of what is stretched to the screen's edges.
    const Rect screen = Camera::View().Inset(Insets::All(0.01f));
    // A veil or a backdrop, however faint; a dialog's card alone, or a reward on its way, covers only part of it.
    return std::ranges::any_of(placed, [&](const PlacedGraphic& each) {
        if (each.order < theme::Order::Popup || each.order >= theme::Order::Tutorial)
            return false;
        const Rect drawn = each.toWorld.Apply(each.rect).Intersection(each.clip);
        return drawn.Contains(screen.min) && drawn.Contains(screen.max);
    });
}

} // namespace quorvel::UIWrapper
