/*
 * Declares the single object through which the game reaches the login, the account links and the
 * data on the server. It owns a BackendManager and a sign-in object each for Facebook and Apple,
 * and many of its requests take the same arguments as a method of the manager. The manager hands
 * on the result of a login only after the core's signal, for which BackendPort supplies the entry
 * here. Answers arrive through the callbacks passed in, so whatever these capture has to live
 * until then.
 */
#pragma once

#include "backend/BackendManager.h"
#include "backend/SocialSignIn.h"
#include "engine/motion/Routine.h"
#include "game/hubs/GameTypes.h"
#include "game/ports/BackendPort.h"
#include "utils/singletons/Singleton.h"

#include <memory>

namespace quorvel {

/// The game's door to the backend: logs in with the device id as the scene starts, again when the network comes back
/// after a failed login, signs in for a link, and forwards the data requests.
class BackendController : public Singleton<BackendController>, public BackendPort {
public:
    // Names of the credential store's entries.
    static constexpr auto FBAccessToken = "FBAccessToken";
    // The quoted value is the entry's name, not the identifier, which has Name at its end. With
    // another value, an entry stored under the old one would no longer be found.
    static constexpr auto AppleIdTokenName = "AppleIdToken";

    // Null until assigned, like the two pointers below. Members are destroyed in the reverse order
    // of their declaration, so both sign-in objects go before the manager.
    std::unique_ptr<BackendManager> BackendManagerInstance;
    std::unique_ptr<FacebookLogin> FacebookLoginInstance;
    std::unique_ptr<AppleLogin> AppleLoginInstance;
    // Starts false in each run. BackendManager::linkSuccess records a finished link in the
    // preferences under FacebookLinkedKey and does not itself set this flag.
    bool isFacebookLinked = false;
    bool isAppleLinked = false;
    /// While true, user data and title data are neither sent nor answered.
    bool IsTurnOffBackend = false;

    void Init();
    void HandleInternetStateChange(InternetState internetState);
    void ShouldCallBackLoginDeviceDone() override;

    void OnClickLinkFacebook(bool isForceLink);
    void LoginFacebokNormal(bool isForceLink);
    void OnClickLoginApple();
    void CheckAutoLoginFacebook();
    void CheckAutoLoginApple();
    void OnClickForceLinkFacebookToLocal();
    void OnClickForceLinkAppleIdToLocal();
    void LinkDeviceToSocialAccount(std::function<void(bool isSuccess)> done = {});

    void UploadDataUserToCloud(const UserDataMap& data, std::function<void(bool isSuccess)> done = {});
    void Login();
    void GetDataUserFromCloud(const std::vector<std::string>& keys, BackendManager::UserDataCallback callBack);
    void GetTitleDataFromCloud(const std::vector<std::string>& keys,
                               std::function<void(const UserDataMap&)> successCallback,
                               std::function<void()> failCallback);
    // The type of the last argument picks the overload: a lambda without parameters gives this
    // one, a lambda taking a bool the next. A bare nullptr or {} fits both and does not compile.
    void PostScoreToTournament(int tournamentScore, const std::string& nameLeaderboard, std::function<void()> callback);
    void PostScoreToTournament(int tournamentScore, const std::string& nameLeaderboard,
                               std::function<void(bool isSuccess)> done);
    /// The player's brilliance on the board of that period and place, without waiting for the answer.
    void PostScoreToLeaderboard(bool isAllTime, bool isWorldWide, const std::string& region, int brillianceScore);
    void PostScoreToLeaderboardV2(int score, const std::string& nameLeaderboard, std::function<void()> callback);
    void PostScoreToLeaderboardV2(int score, const std::string& nameLeaderboard,
                                  std::function<void(bool isSuccess)> done);
    void RequestLeaderboard(const std::string& leaderboardName, int positionFrom, BackendManager::TextCallback rows,
                            std::function<void()> callback);
    void RequestTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    void SetupTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    void ResetTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    void RequestWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    void SetupWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    void ResetWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    void SendInboxRewards(const std::string& playerId, const Json& data, BackendManager::TextCallback callback);
    void GetGameClassicData(const std::string& playerId, BackendManager::TextCallback callback);

    bool IsLoginWithBackend() const;
    bool IsNewAccountCreated() const;
    std::string GetBackendUserId() const;
    std::string GetBackendUserTitleId() const;

private:
    void OnStart() override;
    void OnUpdate() override;
    Routine StartAfterADelay();

    bool coreReleasedLogin = false;
};

} // namespace quorvel
