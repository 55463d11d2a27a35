#pragma once

#include <functional>
#include <string>

namespace quorvel {

/// The game's own sign-in: a name and a password on the game's server, or a new account made there. It gives the
/// identity token that the backend links to the player's account. It stands where a social network's sign-in stands
/// on a phone, under the name by which the rest of the game knows that sign-in; no social network is asked.
class FacebookLogin {
public:
    /// `callBackInitDone` runs at once: the game's server needs nothing set up.
    void Init(const std::function<void()>& callBackInitDone);
    /// Opens the sign-in popup. `callback` gets (signed in, identity token) once, when the player has signed in,
    /// made an account, or closed the popup.
    void Login(std::function<void(bool loggedIn, const std::string& token)> callback);
};

/// The second kind of sign-in, which only a phone's own system offers and the desktop does not: its buttons stay
/// hidden, and a sign-in fails at once.
class AppleLogin {
public:
    static constexpr auto AppleUserIdKey = "AppleUserId";

    /// Whether the platform offers it at all.
    static bool IsSupported() { return false; }

    void Init();
    /// Without the platform's service, `failedCallback` runs at once.
    void SignInWithApple(const std::function<void(const std::string& idToken)>& callBack,
                         const std::function<void()>& failedCallback);
    /// Delivers the service's pending answers; there are none here.
    void Update() {}
};

} // namespace quorvel
