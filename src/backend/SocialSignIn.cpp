/*
 * Gives each sign-in request an answer through the caller's callback: the first provider asks
 * through PopupSignIn and passes on its token, the second fails without asking.
 */
#include "backend/SocialSignIn.h"

#include "backend/PopupSignIn.h"
#include "engine/core/Log.h"
#include "ui/framework/UIWrapper.h"
#include "utils/logging/LogStrings.h"

namespace quorvel {

void FacebookLogin::Init(const std::function<void()>& callBackInitDone)
{
    if (callBackInitDone)
        callBackInitDone();
}

void FacebookLogin::Login(std::function<void(bool, const std::string&)> callback)
{
    const Ref<PopupSignIn> popup = UIWrapper::OpenUI<PopupSignIn>(UIType::PopupSignIn);
    if (!popup) {
        Log::Info(LogStrings::Login("No sign-in popup"));
        // Without a popup nobody else would answer, so the caller gets false here.
        if (callback)
            callback(false, {});
        return;
    }
    // The closure owns the callback, which therefore outlives this call.
    popup->Ask([callback = std::move(callback)](const std::string& token) {
        if (token.empty())
            Log::Info(LogStrings::Login("User cancelled login"));
        // The flag is derived from the token, so false comes with an empty text.
        if (callback)
            callback(!token.empty(), token);
    });
}

void AppleLogin::Init()
{
    // No service to make: IsSupported() is false.
}

void AppleLogin::SignInWithApple(const std::function<void(const std::string&)>& /*callBack*/,
                                 const std::function<void()>& failedCallback)
{
    Log::Info(LogStrings::Login("Sign in with the second provider: not supported"));
    if (failedCallback)
        failedCallback();
}

} // namespace quorvel
