/*
 * Runs the feedback form through its three panels: the form, the wait and the result. Each showing
 * starts from an empty form. OnOkClick checks the input and starts Send, a routine that waits for
 * the service's answer, shows it briefly and closes the popup. Cancelling skips all that, but both
 * ways end by setting up the bullseye tutorial.
 */
#include "ui/screens/opinions/PopupFeedback.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Utf8.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/levels/WordText.h"
#include "game/play/PauseGameWhenActive.h"
#include "ui/kit/Kit.h"
#include "ui/ports/FeedbackPort.h"
#include "ui/screens/opinions/EmailAddress.h"
#include "ui/tutorial/TutorialManager.h"
#include "utils/general/Utils.h"

namespace quorvel {

namespace {

// A message of exactly 40 units is still refused; 41 is the shortest that passes.
constexpr std::ptrdiff_t LongestRefusedMessage = 40;
constexpr float ResultSeconds = 2;

/// In 16-bit units, as the service counts.
std::ptrdiff_t MessageLength(std::string_view message)
{
    const std::u32string characters = DecodeUtf8(message);
    // A character above U+FFFF takes two 16-bit units, so it is counted once more: "hi" and one
    // emoji are 3 characters but 4 units.
    return std::ssize(characters) + std::ranges::count_if(characters, [](char32_t c) { return c > 0xFFFF; });
}

} // namespace

void PopupFeedback::Build()
{
    using namespace kit;
    Object().Add<PauseGameWhenActive>();
    Compose(
        Dialog{.heading = "Feedback", .onClose = [this] { OnCancelClick(); }},
        Column(TextField{.into = &EmailInput, .name = "Email", .placeholder = "Your email address"},
               TextField{.into = &MsgInput, .name = "Message", .placeholder = "What could we do better?", .lines = 7},
               Text{.into = &ErrorTxt, .style = theme::OnPaper(theme::TextSize::Small, theme::Berry)} |
                   Height(5 * Step),
               kit::Button{.text = "Send", .onClick = [this] { OnOkClick(); }}) |
            Into(&PanelFeedBack),
        Column(Spinner{theme::Sky}) | Into(&panelSending),
        Column(Picture{.sprite = theme::Emoji::Letter(), .size = {204, 204}}, Body{.into = &TxtResult}) |
            Into(&PanelFeedBackResult));
}

void PopupFeedback::OnEnabled()
{
    // Clears what was typed, and any error, from the showing before.
    ParseData({});
    ShowOnly(PanelFeedBack);
    GameE().ScreenView("scr_feedback");
}

void PopupFeedback::ParseData(const IPopupData& data)
{
    EmailInput->SetText({});
    MsgInput->SetText({});
    ErrorTxt->SetText({});
}

void PopupFeedback::OnOkClick()
{
    TrackingButton("btn_feedback_send");
    // Written even when empty, which wipes the error of an earlier try. The label's text then
    // serves as the test.
    ErrorTxt->SetText(FindError());
    if (!ErrorTxt->Text().empty())
        return;
    StartRoutine(Send(FilledRecord()));
    // The caller's callback does not wait for the service's answer, so it tells of a sent form,
    // not of a delivered one.
    Run(Action(info.OnOkClick));
}

void PopupFeedback::OnCancelClick()
{
    Popup::OnCancelClick();
    TrackingButton("btn_feedback_close");
    // Send sets up the same tutorial before it closes, so a player gets there with or without
    // sending.
    TutorialManager::Instance()->SetupTutorialStep6_Bullseye();
}

void PopupFeedback::TrackingButton(const std::string& buttonId)
{
    GameE().ButtonTap(buttonId);
}

std::string PopupFeedback::FindError() const
{
    // The address is checked first, so a form with both faults shows only the address error.
    const bool isValid = IsValidEmail(EmailInput->Text());
    Log::Info(isValid ? "Valid email : True" : "Valid email : False");
    if (!isValid)
        return "Invalid email address!";
    if (MessageLength(MsgInput->Text()) <= LongestRefusedMessage)
        return "Message length should be longer than 40!";
    return {};
}

FeedbackInfo PopupFeedback::FilledRecord() const
{
    const auto device = Port<FeedbackPort>().GetDeviceInfo();
    // The form has no field for the rating; it comes from the stored preference.
    return {.Email = EmailInput->Text(),
            .Rating = Preferences::GetInt(PlayerPrefKey::RatingStar),
            .Feedback = MsgInput->Text(),
            .OS = LowerCaseWord(device.Platform),
            .OSVersion = device.OSVersion,
            .Device = device.Platform,
            .DeviceVersion = device.OSVersion,
            .TimeStamp = std::to_string(Utils::ConvertToTimestamp(Time::UtcNow())),
            .Country = device.Country,
            .PackageName = GameSettings::PackageName,
            .ProjectName = GameSettings::ProductName};
}

// The record is taken by value: the routine goes on after OnOkClick has returned, when a reference
// to the temporary would dangle.
Routine PopupFeedback::Send(FeedbackInfo feedback)
{
    ShowOnly(panelSending);
    // It ends with the routine, so an answer that comes after the form was closed cannot reach its next showing.
    const Lifetime request;
    // Empty means no answer yet, which false could not tell apart from a refusal. It lives in the
    // routine's frame, so the callback can still write to it while the routine is suspended.
    std::optional<bool> isSent;
    Port<FeedbackPort>().Send(request, feedback, [&isSent](bool answer) { isSent = answer; });
    co_await WaitUntil{[&isSent] { return isSent.has_value(); }};

    TxtResult->SetText(isSent.value_or(false) ? FeedBackSuccess : FeedBackFailed);
    ShowOnly(PanelFeedBackResult);
    // Leaves the result readable for 2 seconds before the popup closes by itself.
    co_await WaitSeconds{ResultSeconds};
    TutorialManager::Instance()->SetupTutorialStep6_Bullseye();
    GlobalClose();
}

void PopupFeedback::ShowOnly(const Ref<SceneObject>& panel)
{
    // Going through all three panels leaves just the chosen one on, whichever was shown before.
    for (const Ref<SceneObject>& each : {PanelFeedBack, panelSending, PanelFeedBackResult})
        each->SetActive(each == panel);
}

} // namespace quorvel
