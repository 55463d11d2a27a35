#pragma once

#include "ui/framework/Popup.h"
#include "ui/kit/Buttons.h"

#include <string>

namespace quorvel {

/// A message with one button.
class PopupMessage : public Popup {
public:
    /// An empty label hides the title; another empty text keeps the one shown before.
    struct PopupData {
        std::string Label;
        std::string Message;
        std::string ButtonText;
    };

    void Build() override;
    void ShowPopupInfo(PopupInfo popupInfo) { Show(std::move(popupInfo)); }

private:
    void ParseData(const IPopupData& data) override;

    Ref<TextLabel> LabelText;
    Ref<TextLabel> MessageText;
    Ref<kit::PillButton> Btn;
};

namespace UIWrapper {

/// Where the popup stands among the others.
void OpenPopupMessage(PopupInfo popupInfo);
/// In front of them, with no title and an OK button.
void OpenPopupMessage(std::string content);

void OpenPopupMesEndGame();
void OpenPopupNoAdAvailable();
void OpenPopupRestorePurchasedSuccess();

bool IsNoInternet();
bool IsNoInternetAndShowPopup();
void ShowNoInternetConnectionPopup();

} // namespace UIWrapper

} // namespace quorvel
