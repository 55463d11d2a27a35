#pragma once

#include "platform/Backend.h"
#include "ui/framework/Popup.h"
#include "wire/Accounts.h"

#include <functional>
#include <string>
#include <string_view>

namespace quorvel {

class TextInput;

/// Signs in to the game's server with a name and a password, or makes an account there. It answers with the
/// account's identity token, or with the empty text when the player closes it or the sign-in fails.
class PopupSignIn : public Popup {
public:
    using Answered = std::function<void(const std::string& identityToken)>;

    void Build() override;
    /// Starts afresh; `answered` runs once.
    void Ask(Answered answered);

    void OnCancelClick() override;

private:
    void ParseData(const IPopupData& data) override {}
    void OnSignInClick();
    void OnCreateAccountClick();
    /// Empty when the form can be sent.
    std::string FindError(bool creating) const;
    /// Shows why the server refused, where the player can mend it; else closes with the token or nothing.
    void OnIdentityAnswer(const BackendAnswer<wire::Identity>& answer, std::string_view refused,
                          bool explainsNameTaken);
    void Finish(const std::string& identityToken);
    void SetSending(bool sending);

    Ref<TextInput> NameInput;
    Ref<TextInput> PasswordInput;
    Ref<TextInput> PasswordAgainInput;
    Ref<TextLabel> ErrorTxt;
    Ref<SceneObject> Buttons;
    Answered answered;
    bool sending = false;
};

} // namespace quorvel
