/*
 * Runs the sign-in form from Ask to one answer. Ask stores the callback and resets the fields; a
 * tap on either button checks the form, sends the name and password, and passes the server's
 * answer to OnIdentityAnswer. That either shows a reason and keeps the popup open, or ends in
 * Finish, as cancelling does. Finish gives the callback the token, or the empty text when there is
 * none. `sending` holds back both buttons while a request is under way.
 */
#include "backend/PopupSignIn.h"

#include "engine/core/Log.h"
#include "engine/widgets/TextInput.h"
#include "game/hubs/GameEvents.h"
#include "platform/Platform.h"
#include "ui/kit/Kit.h"
#include "utils/logging/LogStrings.h"
#include "wire/Accounts.h"

namespace quorvel {

namespace {

constexpr int LongestName = 32;
constexpr int LongestPassword = 128;

// Turns a fault into a sentence for the player. The empty text means that there is nothing to
// explain, and OnIdentityAnswer then closes the popup.
std::string Explained(const wire::Fault& fault)
{
    switch (fault.Code) {
    case wire::Errors::NameTaken: return "That name is taken. Choose another.";
    case wire::Errors::TooManyAttempts: {
        // The server says how long the wait is, from a second to a quarter of an hour.
        constexpr std::string_view Wait = "try again in ";
        // A message ending in "try again in 40 seconds" becomes "Too many tries. Try again in 40
        // seconds." The full stop is added here, and a message without the phrase gets the general
        // sentence below.
        if (const auto at = fault.Message.find(Wait); at != std::string::npos)
            return "Too many tries. Try again in " + fault.Message.substr(at + Wait.size()) + ".";
        return "Too many tries. Try again later.";
    }
    case wire::Errors::ConnectionFailed:
        // A certificate that the game does not trust will not mend itself.
        if (fault.Message.starts_with(wire::Errors::CertificateRefused))
            return fault.Message + ".";
        return "No connection. Try again in a moment.";
    case wire::Errors::BadRequest: return "Use letters, digits, '.', '-' or '_' for the name.";
    default: return {};
    }
}

} // namespace

void PopupSignIn::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "Save progress", .onClose = [this] { OnCancelClick(); }},
            Column(Note{.text = "Sign in to keep your progress on every device."},
                   TextField{.into = &NameInput, .name = "Name", .placeholder = "Name", .characterLimit = LongestName},
                   TextField{.into = &PasswordInput,
                             .name = "Password",
                             .placeholder = "Password",
                             .characterLimit = LongestPassword,
                             .masked = true},
                   TextField{.into = &PasswordAgainInput,
                             .name = "PasswordAgain",
                             .placeholder = "Password again",
                             .characterLimit = LongestPassword,
                             .masked = true},
                   Text{.into = &ErrorTxt, .style = theme::OnPaper(theme::TextSize::Small, theme::Berry)} |
                       Height(5 * Step)),
            Row(kit::Button{.name = "Create account",
                            .text = "Create account",
                            .style = kit::Quiet,
                            .onClick = [this] { OnCreateAccountClick(); }},
                kit::Button{.name = "Sign in", .text = "Sign in", .onClick = [this] { OnSignInClick(); }}) |
                Into(&Buttons));
}

void PopupSignIn::Ask(Answered callback)
{
    // An earlier request still waiting is answered with the empty text before its callback is
    // replaced, so its caller is not left without an answer.
    if (answered)
        Finish({});
    answered = std::move(callback);
    NameInput->SetText({});
    PasswordInput->SetText({});
    PasswordAgainInput->SetText({});
    // Whether this field is active is also state: OnCreateAccountClick takes a hidden one as the
    // first tap.
    PasswordAgainInput->Object().SetActive(false);
    ErrorTxt->SetText({});
    SetSending(false);
    GameE().ScreenView("scr_sign_in");
}

void PopupSignIn::OnCancelClick()
{
    Finish({});
}

// Returns the first problem in the order of the fields. The length and the repeated password are
// checked just for a new account; for a sign-in, the server judges the password.
std::string PopupSignIn::FindError(bool creating) const
{
    if (NameInput->Text().empty())
        return "Enter your name.";
    if (PasswordInput->Text().empty())
        return "Enter your password.";
    if (creating && PasswordInput->Text().size() < 8)
        return "Use at least 8 characters for the password.";
    if (creating && PasswordAgainInput->Text() != PasswordInput->Text())
        return "The two passwords differ.";
    return {};
}

void PopupSignIn::OnSignInClick()
{
    if (sending)
        return;
    // Hidden again, so that a later tap on "Create account" asks for the repeated password anew.
    PasswordAgainInput->Object().SetActive(false);
    // The label carries the verdict: an empty text clears the last error and also lets the form be
    // sent.
    ErrorTxt->SetText(FindError(false));
    if (!ErrorTxt->Text().empty())
        return;
    SetSending(true);
    Log::Info(LogStrings::Login("Signing in"));
    const wire::Credentials account{.Name = NameInput->Text(), .Password = PasswordInput->Text()};
    Platform().backend->Call(*this, wire::SignIn{.Account = account},
                             [this](const BackendAnswer<wire::Identity>& answer) {
                                 // A wrong name or password is a failed sign-in: the popup closes and says so.
                                 OnIdentityAnswer(answer, "Sign-in refused", false);
                             });
}

void PopupSignIn::OnCreateAccountClick()
{
    if (sending)
        return;
    // The first tap asks for the password a second time.
    if (!PasswordAgainInput->Object().IsActiveSelf()) {
        PasswordAgainInput->Object().SetActive(true);
        ErrorTxt->SetText({});
        return;
    }
    ErrorTxt->SetText(FindError(true));
    if (!ErrorTxt->Text().empty())
        return;
    SetSending(true);
    Log::Info(LogStrings::Login("Making an account"));
    const wire::Credentials account{.Name = NameInput->Text(), .Password = PasswordInput->Text()};
    Platform().backend->Call(
        *this, wire::CreateAccount{.Account = account},
        [this](const BackendAnswer<wire::Identity>& answer) { OnIdentityAnswer(answer, "No account made", true); });
}

void PopupSignIn::OnIdentityAnswer(const BackendAnswer<wire::Identity>& answer, std::string_view refused,
                                   bool explainsNameTaken)
{
    // Lifted before the answer is looked at, so that the buttons work again if the popup stays
    // open.
    SetSending(false);
    if (answer)
        return Finish(answer->IdentityToken);
    Log::Info(LogStrings::Login(fmt::format("{}: {} {}", refused, answer.fault.Code, answer.fault.Message)));
    // A taken name is explained just when an account was being made. During a sign-in the same
    // fault falls through to Finish, as does a fault that Explained has no sentence for.
    if (const std::string why = Explained(answer.fault);
        !why.empty() && (explainsNameTaken || answer.fault.Code != wire::Errors::NameTaken))
        return ErrorTxt->SetText(why);
    Finish({});
}

// Lifting the flag leaves the label as it is; a caller that keeps the popup open sets the text
// itself.
void PopupSignIn::SetSending(bool value)
{
    sending = value;
    if (sending)
        ErrorTxt->SetText("Signing in...");
}

void PopupSignIn::Finish(const std::string& identityToken)
{
    // The passwords are wiped from the fields on each way out, before the callback runs.
    PasswordInput->SetText({});
    PasswordAgainInput->SetText({});
    Object().SetActive(false);
    // Taken out before it is called: it runs once for each Ask, and a callback that calls Ask
    // again does not have its new request wiped or ended here.
    if (Answered callback = std::exchange(answered, {}))
        callback(identityToken);
}

} // namespace quorvel
