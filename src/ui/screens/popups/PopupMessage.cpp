/*
 * Shows a message with a single button and offers ready-made messages and a connection check on
 * top of it. The openers all end in the PopupInfo overload, which fetches the popup and has
 * ParseData fill it.
 */
#include "ui/screens/popups/PopupMessage.h"

#include "game/GameSettings.h"
#include "game/play/PauseGameWhenActive.h"
#include "platform/Platform.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

namespace quorvel {

void PopupMessage::Build()
{
    Object().Add<PauseGameWhenActive>();
    // The dialog gets no close handler, so the back key is tied to the button and ends in
    // OnOkClick as well.
    Compose(kit::Dialog{.title = &LabelText}, kit::Body{.into = &MessageText},
            kit::Button{.into = &Btn, .name = "OK", .text = "OK", .onClick = [this] { OnOkClick(); }} |
                kit::OnBackKey());
}

void PopupMessage::ParseData(const IPopupData& data)
{
    const auto& content = std::any_cast<const PopupData&>(data);
    LabelText->Object().SetActive(!content.Label.empty());
    SetTextIfAny(*LabelText, content.Label);
    SetTextIfAny(*MessageText, content.Message);
    // An empty text does not bring back the "OK" from Build: after a message with "Continue", the
    // button would still read "Continue".
    SetTextIfAny(*Btn->Label, content.ButtonText);
}

namespace UIWrapper {

void OpenPopupMessage(PopupInfo popupInfo)
{
    GetUI<PopupMessage>(UIType::PopupMessage)->ShowPopupInfo(std::move(popupInfo));
}

void OpenPopupMessage(std::string content)
{
    OpenUI(UIType::PopupMessage);
    OpenPopupMessage(PopupInfo{PopupMessage::PopupData{"", std::move(content), "OK"}});
}

namespace {

// The ready-made messages.
const PopupMessage::PopupData PopupMesEndGame{
    "Congratulations!",
    "You have played all the level in this version. Please wait for the next update! Daily challenge is still "
    "available.",
    "OK"};
const PopupMessage::PopupData PopupNoAdAvailable{"Opps!!!", "There's no ad available.\n Please check again later.",
                                                 "Continue"};
const PopupMessage::PopupData PopupRestorePurchasedSuccess{"Restore Purchase",
                                                           "Your purchases have been successfully restored.", "OK"};

} // namespace

void OpenPopupMesEndGame()
{
    // The constant is copied into the PopupInfo, so it stays whole for the next opening.
    OpenPopupMessage(PopupInfo{PopupMesEndGame});
}

void OpenPopupNoAdAvailable()
{
    OpenPopupMessage(PopupInfo{PopupNoAdAvailable});
}

// Does not bring the message forward. A caller that stands in front of it must also call OpenUI,
// as the settings popup does.
void OpenPopupRestorePurchasedSuccess()
{
    OpenPopupMessage(PopupInfo{PopupRestorePurchasedSuccess});
}

bool IsNoInternet()
{
    return !Platform().reachability->IsReachable();
}

// Returns true when offline, after telling the player, so a caller can test and stop in one step.
bool IsNoInternetAndShowPopup()
{
    if (!IsNoInternet())
        return false;
    ShowNoInternetConnectionPopup();
    return true;
}

void ShowNoInternetConnectionPopup()
{
    OpenPopupMessage(GameSettings::NOCONNECTION);
}

} // namespace UIWrapper

} // namespace quorvel
