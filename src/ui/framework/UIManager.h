#pragma once

#include "ui/framework/CanvasManager.h"
#include "ui/framework/UIViewBase.h"
#include "utils/singletons/Singleton.h"

#include <map>
#include <optional>

namespace quorvel {

struct UIAssetInit;

/// Owns every view. It sits on the main canvas; features reach it through UIWrapper.
///
/// When created it makes the registered scene views and opens the home screen and the coin counter. The other views
/// are made on their first open.
class UIManager : public Singleton<UIManager> {
public:
    /// Brings the view to the front of its layer and opens it. A layer other than Undefine is kept for later opens.
    /// For a type that nobody registered it logs a line and does nothing else.
    void OpenUI(UIType uiType, const UIData& uiData, UILayer uiLayer, const Action& callBackLoaded);
    void CloseUI(UIType uiType, bool isDestroy);

    /// A view that was never made is opened first if `openUI` says so; a hidden one stays hidden.
    Ref<UIViewBase> GetUI(UIType uiType, bool openUI);
    bool IsUIOpening(UIType uiType) const;

    UILayer GetUILayer(UIType uiType) const;
    void SetLayer(UIType uiType, UILayer layer);

    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): made when the manager is created, before anyone can ask.
    const CanvasManager& Canvases() const { return *CanvasManagerIns; }

private:
    void OnRegistered() override;

    Ref<UIViewBase> Existing(UIType uiType) const;
    UIViewBase& Make(UIType uiType, const UIAssetInit& asset);
    void Place(UIViewBase& view, const UIAssetInit& asset) const;
    void OpenFirstTime(UIType uiType, const UIAssetInit& asset, const UIData& uiData, const Action& callBackLoaded);

    std::map<UIType, Ref<UIViewBase>> dictUIView;
    std::optional<CanvasManager> CanvasManagerIns;
};

} // namespace quorvel
