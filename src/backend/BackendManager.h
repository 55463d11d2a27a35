#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Result.h"
#include "engine/data/Json.h"
#include "engine/data/OrderedMap.h"
#include "game/hubs/GameTypes.h"
#include "wire/Errors.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

namespace CustomUtils {
class CustomStopwatch;
}

using UserDataMap = OrderedMap<std::string, std::string>;

/// The player's login with the backend, the linking of a signed-in account to it, and the data requests. Every answer
/// comes on the main thread; a request that cannot reach the server fails as a connection error.
class BackendManager : public Lifetime {
public:
    /// The seconds that the start-up screen gives the backend while the gameplay scene loads.
    static constexpr float InitLoadingBackendTime = 2;

    // Keys of the preferences.
    static constexpr auto DeviceIDKey = "DeviceIDKey";
    static constexpr auto UserIDKey = "UserIDKey";
    static constexpr auto FacebookLinkedKey = "FacebookLinkedKey";
    static constexpr auto AppleLinkedKey = "AppleLinkedKey";

    BackendManager();
    ~BackendManager() override;

    bool IsNewAccountCreated = false;
    std::string BackendUserId;
    std::string EntityId;
    std::string EntityType;
    /// The identity tokens of the last link attempt, in memory only.
    std::string FBToken;
    std::string AppleIdToken;
    bool isFirstTimeLogin = true;
    /// Once set, every later successful login is followed by a forced link.
    bool isForceLink = false;
    LoginType CurrentLoginTypeForceLink = LoginType::Facebook;

    void Init();
    /// The device login.
    void Login();
    /// The core is ready to take the result of the login.
    void ShouldCallBackLoginDeviceDone();
    void LinkWithToken(LoginType loginType, const std::string& token, bool forceLink);
    void OnClickForceLinkFacebookToLocal();
    void OnClickForceLinkAppleIdToLocal();
    /// Joins this device to the account the client is logged into, taking it from any other.
    void LinkDeviceToSocialAccount(std::function<void(bool isSuccess)> done = {});
    void UnlinkAccount();
    /// "Sign out": ends the session on the server, then logs in with the device again, as after a restart.
    void SignOut();
    bool IsLoginWithBackend() const;
    /// Made once, at random, and kept in the preferences.
    static std::string GetDeviceID();
    /// The short code that the player gives to support: five letters longer than the id.
    static std::string EnCryptUserId(const std::string& userID);

    // Data requests.

    /// The map holds each asked-for key that the account has, in the order of `keys`; an error when the read
    /// failed, so that the caller never waits for ever.
    using UserDataCallback = std::function<void(const Result<UserDataMap>&)>;
    void GetDataUser(const std::vector<std::string>& keys, UserDataCallback callBack);
    /// Each value is the JSON text of one record. Sent in batches of at most 10 keys. `done` hears once whether every
    /// batch was stored; an upload dropped for want of a login is a failure.
    void UploadUserData(const UserDataMap& records, std::function<void(bool isSuccess)> done = {});
    void GetTitleData(const std::vector<std::string>& keys, std::function<void(const UserDataMap&)> successCallBack,
                      std::function<void()> failCallback);
    void SubmitScore(int playerScore, const std::string& leaderboardName, std::function<void()> callback = {});
    /// The same, saying whether the server took the value.
    void SubmitScore(int playerScore, const std::string& leaderboardName, std::function<void(bool isSuccess)> done);

    /// Each gets the text of the answer's "messageValue", or the empty text when the call failed.
    using TextCallback = std::function<void(const std::string&)>;
    void RequestTournament(const std::string& nameLeaderboard, TextCallback callback);
    void SetupTournament(const std::string& nameLeaderboard, TextCallback callback);
    void ResetTournament(const std::string& nameLeaderboard, TextCallback callback);
    void RequestWordRace(const std::string& nameLeaderboard, TextCallback callback);
    void SetupWordRace(const std::string& nameLeaderboard, TextCallback callback);
    void ResetWordRace(const std::string& nameLeaderboard, TextCallback callback);
    /// `data` is the inbox record's object.
    void SendInboxRewards(const std::string& playerId, const Json& data, TextCallback callback);
    void GetGameClassicData(const std::string& playerId, TextCallback callback);
    /// One page of a leaderboard from "getLeaderboardV3". `rows` gets the answer's rows as JSON, or the empty text
    /// when the answer has none; an error answer leaves the rows alone. `callback` runs after either.
    void RequestLeaderboard(const std::string& leaderboardName, int positionFrom, TextCallback rows,
                            std::function<void()> callback);

private:
    void checkCallBackLoginDeviceDone();
    void OnLoginSuccess(const std::string& playerId, const std::string& entityId, const std::string& entityType,
                        bool newlyCreated);
    void OnLoginFailure(const wire::Fault& fault);
    void link(LoginType loginType, bool forceLink);
    void linkSuccess(LoginType loginType, bool forceLink);
    void linkFailed(LoginType loginType, const wire::Fault& error);
    void loginToGetOtherLinkedAccount(LoginType loginType);
    /// `failed`, when given, takes an error answer in place of `callback`.
    void CallFunction(const std::string& logPrefix, const std::string& functionName, Json arguments,
                      TextCallback callback, std::function<void()> failed = {});

    std::shared_ptr<CustomUtils::CustomStopwatch> _backendLoginStopWatch;
    bool _isWaitingGameEOnLoginDone = false;
    bool _isWaitingCheckDataUserFromCloudFirstLogin = false;
    bool _isLoginDone = false;
    bool _shouldCallBackLoginDeviceDone = false;
    bool _loginDoneIsSuccess = false;
};

} // namespace quorvel
