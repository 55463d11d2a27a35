/*
 * Shows a question whose texts, button colours and closing behaviour come from the PopupData
 * inside a PopupInfo. Build wires the controls, ParseData refills them for each showing, and the
 * OpenPopupAction functions fetch the popup and pass the data on.
 */
#include "ui/screens/popups/PopupAction.h"

#include "game/play/PauseGameWhenActive.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

namespace quorvel {

void PopupAction::Build()
{
    Object().Add<PauseGameWhenActive>();
    Compose(kit::Dialog{.title = &labelText, .onClose = [this] { OnCancelClick(); }, .closeButton = &closeButton},
            kit::Body{.into = &messageText},
            kit::Row(kit::Button{.into = &cancelButton, .onClick = [this] { OnCancelClick(); }},
                     kit::Button{.into = &okButton, .onClick = [this] { OnOkClick(); }}));
}

void PopupAction::OnOkClick()
{
    // When the popup is to stay, a copy of the action runs, so an action that shows this popup
    // again can replace info without destroying the function being executed.
    if (std::any_cast<const PopupData&>(info.Datas).isCloseAfterClick)
        Popup::OnOkClick();
    else
        Run(Action(info.OnOkClick));
}

void PopupAction::ParseData(const IPopupData& data)
{
    const auto& content = std::any_cast<const PopupData&>(data);
    labelText->Object().SetActive(!content.label.empty());
    // The view is kept: each opening names its button anew.
    okButton->Object().SetActive(!content.okButtonText.empty()).SetName(content.okButtonName);
    cancelButton->Object().SetActive(!content.cancelButtonText.empty());
    closeButton->SetActive(!content.cancelButtonText.empty() || content.isForceShowCloseButton);

    SetTextIfAny(*labelText, content.label);
    // The message is not hidden when empty: the text of the previous opening then stays on
    // display.
    SetTextIfAny(*messageText, content.message);
    SetTextIfAny(*okButton->Label, content.okButtonText);
    SetTextIfAny(*cancelButton->Label, content.cancelButtonText);

    // The two faces change places, whether or not both buttons show.
    okButton->SetStyle(content.switchButtonColor ? kit::Quiet : kit::Primary);
    // Both styles are set on each opening, so an earlier swap does not linger.
    cancelButton->SetStyle(content.switchButtonColor ? kit::Primary : kit::Quiet);
}

namespace UIWrapper {

void OpenPopupAction(PopupInfo popupInfo)
{
    GetUI<PopupAction>(UIType::PopupAction)->ShowPopupInfo(std::move(popupInfo));
}

void OpenPopupAction(std::string label, std::string message, std::string okButtonText, std::string cancelButtonText,
                     Action onOkClicked, Action onCancelClicked)
{
    // The flags keep their defaults: OK closes the popup, and an empty cancel text takes the close
    // button away too.
    PopupAction::PopupData content{std::move(label), std::move(message), std::move(okButtonText),
                                   std::move(cancelButtonText)};
    OpenPopupAction({std::move(content), std::move(onOkClicked), std::move(onCancelClicked)});
}

} // namespace UIWrapper

} // namespace quorvel
