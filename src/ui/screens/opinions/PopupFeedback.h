#pragma once

#include "ui/framework/Popup.h"

#include <string>

namespace quorvel {

class TextInput;
struct FeedbackInfo;

/// A form for a message to the game's makers. Open it with `LoosePopup<PopupFeedback>().Show({})`, but only for a
/// player who is ready for the bullseye: its tutorial is offered when the form closes.
class PopupFeedback : public Popup {
public:
    void Build() override;

    /// Sends the form, or says what is wrong with it.
    void OnOkClick() override;
    void OnCancelClick() override;

private:
    static constexpr auto FeedBackSuccess = "THANK YOU\n FOR YOUR FEEDBACK!";
    static constexpr auto FeedBackFailed = "YOUR FEEDBACK CAN'T BE SENT!";

    void OnEnabled() override;
    void ParseData(const IPopupData& data) override;

    static void TrackingButton(const std::string& buttonId);
    /// Empty when it can be sent.
    std::string FindError() const;
    FeedbackInfo FilledRecord() const;
    Routine Send(FeedbackInfo feedback);
    void ShowOnly(const Ref<SceneObject>& panel);

    Ref<TextInput> EmailInput;
    Ref<TextInput> MsgInput;
    Ref<TextLabel> ErrorTxt;
    Ref<TextLabel> TxtResult;
    Ref<SceneObject> PanelFeedBack;
    Ref<SceneObject> PanelFeedBackResult;
    Ref<SceneObject> panelSending;
};

} // namespace quorvel
