#pragma once

#include "ui/framework/UIType.h"
#include "ui/framework/UIViewBase.h"

#include <any>
#include <vector>

namespace quorvel::UIWrapper {

// The one door through which views are opened, closed and found. Only what is general is here: a view adds its own
// getter and typed shortcuts to this namespace from its header.

/// Whether this run has that view. Ask before queueing a flow that only the view would end.
bool HasView(UIType type);

/// For a view that nobody registered it logs a line and changes nothing.
void OpenUI(UIType uiType, const UIData& uiData = {}, UILayer uiLayer = UILayer::Undefine,
            const Action& callBackLoaded = {});
/// No parameters open it with no data.
void OpenUI(UIType type, std::vector<std::any> parameters);
void CloseUI(UIType type, bool isDestroy = false);

/// A view that was never made is made and shown first if `openUI` says so; a hidden one stays hidden.
Ref<UIViewBase> GetUI(UIType type, bool openUI);

template <class View>
Ref<View> GetUI(UIType type, bool openUI = false)
{
    return GetUI(type, openUI).As<View>();
}

template <class View>
Ref<View> OpenUI(UIType uiType, const UIData& uiData = {}, UILayer uiLayer = UILayer::Undefine,
                 const Action& callBackLoaded = {})
{
    OpenUI(uiType, uiData, uiLayer, callBackLoaded);
    return GetUI<View>(uiType);
}

bool IsUIOpening(UIType type);
/// Hides the view, and says whether it was shown.
bool CheckUIOpeningAndClose(UIType type);

int GetUILayerChildCount(UILayer layer);
bool IsUIOpeningInLayer(UILayer layer);
bool IsOpeningPopupOrTutorial();
/// Something covers the whole screen at a popup's drawing order, under the tutorial's veil: a view of the popup layer,
/// or a panel that a screen shows as one. Read off what is drawn, so that no such panel can escape it.
bool IsPopupShowing();

} // namespace quorvel::UIWrapper
