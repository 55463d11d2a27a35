#include "ui/framework/UIWrapper.h"

#include "ui/framework/UIManager.h"
#include "ui/framework/ViewRegistry.h"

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

} // namespace quorvel::UIWrapper
