#pragma once

#include "ui/framework/Popup.h"
#include "ui/kit/Buttons.h"

#include <string>

namespace quorvel {

/// A question with two buttons.
class PopupAction : public Popup {
public:
    /// An empty text hides its title or button.
    struct PopupData {
        std::string label;
        std::string message;
        std::string okButtonText;
        std::string cancelButtonText;
        bool switchButtonColor = false;
        /// Without it, the OK action decides what happens next.
        bool isCloseAfterClick = true;
        /// The close button otherwise comes and goes with the Cancel button.
        bool isForceShowCloseButton = false;
        /// What the OK button is pressed by, where its text does not say it: "OK" for a notice that comes by itself
        /// and has no other way on, whatever its button reads.
        std::string okButtonName = kit::Button{}.name;
    };

    void Build() override;
    void ShowPopupInfo(PopupInfo popupInfo) { Show(std::move(popupInfo)); }
    void OnOkClick() override;

private:
    void ParseData(const IPopupData& data) override;

    Ref<TextLabel> labelText;
    Ref<TextLabel> messageText;
    Ref<kit::PillButton> okButton;
    Ref<kit::PillButton> cancelButton;
    Ref<SceneObject> closeButton;
};

namespace UIWrapper {

void OpenPopupAction(PopupInfo popupInfo);
void OpenPopupAction(std::string label, std::string message, std::string okButtonText, std::string cancelButtonText,
                     Action onOkClicked, Action onCancelClicked);

} // namespace UIWrapper

} // namespace quorvel
