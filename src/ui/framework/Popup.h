#pragma once

#include "ui/framework/UIViewBase.h"

#include <any>

namespace quorvel {

class TextLabel;

/// The content of one kind of popup: a value of that popup's PopupData, or nothing.
using IPopupData = std::any;

struct PopupInfo {
    IPopupData Datas;
    Action OnOkClick;
    Action OnCancelClick;
};

/// A view with an OK and a Cancel path.
class Popup : public UIViewBase {
public:
    /// Shows it where it stands in its layer. On a shown popup it replaces the content.
    virtual void Show(PopupInfo popupInfo);
    virtual bool IsActive() const { return Object().IsActiveSelf(); }

    /// Each runs its action, then hides the popup, unless the action has shown it anew.
    virtual void OnOkClick() { Answer(info.OnOkClick); }
    virtual void OnCancelClick() { Answer(info.OnCancelClick); }

    virtual void GlobalClose() { Object().SetActive(false); }

protected:
    virtual void ParseData(const IPopupData& data) = 0;

    /// An empty text keeps the one shown before.
    static void SetTextIfAny(TextLabel& label, const std::string& text);

    PopupInfo info;

private:
    /// By value, since the action may replace `info`.
    void Answer(Action action);

    int showings = 0;
};

} // namespace quorvel
