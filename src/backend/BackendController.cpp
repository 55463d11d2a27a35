/*
 * Stands between the game and the BackendManager, which it makes and owns together with the
 * Facebook and Apple sign-ins. Shortly after the start a routine subscribes to changes of the
 * network and runs Init, which makes the manager and logs in; a release from the core that came
 * earlier is remembered and passed on then. A sign-in yields a token, which is stored and handed
 * to the manager to link, so that a later launch can link again without asking. Most other methods
 * pass their arguments straight on, and those that use the manager without testing for it must
 * wait until Init has run.
 */
#include "backend/BackendController.h"

#include "backend/CredentialStore.h"
#include "backend/LeaderboardKeys.h"
#include "backend/ports/GameWrapperPort.h"
#include "engine/core/Log.h"
#include "engine/motion/Routine.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/TournamentPort.h"
#include "game/ports/WordRacePort.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/logging/LogStrings.h"

#include <fmt/format.h>

namespace quorvel {

void BackendController::OnStart()
{
    StartRoutine(StartAfterADelay());
}

Routine BackendController::StartAfterADelay()
{
    co_await WaitSeconds{0.01f};
    // Subscribed before Init, so that a change announced while the manager is being set up is
    // heard too.
    GameE().OnInternetStateChanged.Add(*this, [this](InternetState state) { HandleInternetStateChange(state); });
    Init();
}

void BackendController::OnUpdate()
{
    // There is nothing to update until OnClickLoginApple has made the sign-in; from then on it is
    // driven every frame.
    if (AppleLoginInstance)
        AppleLoginInstance->Update();
}

void BackendController::Init()
{
    // Any value above zero counts as linked. The automatic logins go by these copies, not by the
    // preferences, so the zero that LoginFacebokNormal writes later does not change the flag read
    // here.
    isFacebookLinked = Preferences::GetInt(BackendManager::FacebookLinkedKey) > 0;
    isAppleLinked = Preferences::GetInt(BackendManager::AppleLinkedKey) > 0;
    BackendManagerInstance = std::make_unique<BackendManager>();
    BackendManagerInstance->Init();
    BackendManagerInstance->Login();
    // Catches up on a release that came too early: if the core called during the first 0.01
    // seconds, there was no manager to tell and only the flag was set.
    if (coreReleasedLogin)
        BackendManagerInstance->ShouldCallBackLoginDeviceDone();
}

void BackendController::HandleInternetStateChange(InternetState internetState)
{
    // A connection that returns after the device has logged in starts no second login. Before Init
    // there is no manager to ask, and Init logs in by itself.
    if (internetState == InternetState::CONNECTED && !Port<GameWrapperPort>().IsLoginDeviceSuccess() &&
        BackendManagerInstance)
        BackendManagerInstance->Login();
}

void BackendController::ShouldCallBackLoginDeviceDone()
{
    // The core may be ready before the delayed start has made the manager, which then hears of it as it logs in.
    coreReleasedLogin = true;
    // The flag is not cleared afterwards, and each further call reaches the manager again.
    if (BackendManagerInstance)
        BackendManagerInstance->ShouldCallBackLoginDeviceDone();
}

void BackendController::OnClickLinkFacebook(bool isForceLink)
{
    // Replacing the pointer destroys the sign-in of an earlier click. The login itself starts only
    // from the callback of Init, which carries `isForceLink` along.
    FacebookLoginInstance = std::make_unique<FacebookLogin>();
    FacebookLoginInstance->Init([this, isForceLink] { LoginFacebokNormal(isForceLink); });
}

void BackendController::LoginFacebokNormal(bool isForceLink)
{
    // The overlay waits for the link; the sign-in popup itself must stay free to type in.
    FacebookLoginInstance->Login([this, isForceLink](bool loggedIn, const std::string& token) {
        if (!loggedIn || token.empty()) {
            // The next Init then reads the account as unlinked, so CheckAutoLoginFacebook passes
            // over a token that is still in the store.
            Preferences::SetInt(BackendManager::FacebookLinkedKey, 0);
            UIWrapper::CloseUILoading(UILoadingType::BACKEND_LOGIN);
            UIWrapper::OpenPopupMessage(GameSettings::LOGIN_ISSUE);
            return;
        }
        UIWrapper::OpenUILoading(UILoadingType::BACKEND_LOGIN, false, false, 2);
        // Stored before the link is tried, so the token is kept whatever the outcome of the link.
        CredentialStore::Set(FBAccessToken, token);
        BackendManagerInstance->LinkWithToken(LoginType::Facebook, token, isForceLink);
    });
}

void BackendController::OnClickLoginApple()
{
    // Here the overlay covers the sign-in as well as the link, whereas the Facebook path opens it
    // only once a token has come.
    UIWrapper::OpenUILoading(UILoadingType::BACKEND_LOGIN, false, false, 2);
    AppleLoginInstance = std::make_unique<AppleLogin>();
    AppleLoginInstance->Init();
    AppleLoginInstance->SignInWithApple(
        [this](const std::string& idToken) {
            if (idToken.empty())
                return;
            CredentialStore::Set(AppleIdTokenName, idToken);
            // A link from here is not forced; forcing one is left to
            // OnClickForceLinkAppleIdToLocal.
            BackendManagerInstance->LinkWithToken(LoginType::Apple, idToken, false);
        },
        [] {
            // Takes down the overlay opened before the sign-in, so that the message is not left
            // beneath it. The Apple link mark in the preferences stays as it was.
            UIWrapper::CloseUILoading(UILoadingType::BACKEND_LOGIN);
            UIWrapper::OpenPopupMessage(GameSettings::LOGIN_ISSUE);
        });
}

void BackendController::CheckAutoLoginFacebook()
{
    // Both are needed: the flag as Init read it and a stored token. With either lacking, nothing
    // is sent and the player sees nothing.
    if (const std::string token = CredentialStore::Get(FBAccessToken); isFacebookLinked && !token.empty())
        BackendManagerInstance->LinkWithToken(LoginType::Facebook, token, false);
}

void BackendController::CheckAutoLoginApple()
{
    if (const std::string token = CredentialStore::Get(AppleIdTokenName); isAppleLinked && !token.empty())
        BackendManagerInstance->LinkWithToken(LoginType::Apple, token, false);
}

void BackendController::OnClickForceLinkFacebookToLocal()
{
    BackendManagerInstance->OnClickForceLinkFacebookToLocal();
}

void BackendController::OnClickForceLinkAppleIdToLocal()
{
    BackendManagerInstance->OnClickForceLinkAppleIdToLocal();
}

void BackendController::LinkDeviceToSocialAccount(std::function<void(bool isSuccess)> done)
{
    BackendManagerInstance->LinkDeviceToSocialAccount(std::move(done));
}

void BackendController::UploadDataUserToCloud(const UserDataMap& data, std::function<void(bool isSuccess)> done)
{
    // With the backend turned off or no manager yet, `done` hears false at once, so a caller that
    // waits for the upload is not left waiting. `done` may be empty on that path.
    if (!IsTurnOffBackend && BackendManagerInstance)
        BackendManagerInstance->UploadUserData(data, std::move(done));
    else if (done)
        done(false);
}

void BackendController::Login()
{
    // A call before Init is dropped without loss, since Init logs in itself.
    if (BackendManagerInstance)
        BackendManagerInstance->Login();
}

void BackendController::GetDataUserFromCloud(const std::vector<std::string>& keys,
                                             BackendManager::UserDataCallback callBack)
{
    // With the backend turned off `callBack` is not called at all, unlike `done` in
    // UploadDataUserToCloud, so no caller may depend on an answer.
    if (!IsTurnOffBackend)
        BackendManagerInstance->GetDataUser(keys, std::move(callBack));
}

void BackendController::GetTitleDataFromCloud(const std::vector<std::string>& keys,
                                              std::function<void(const UserDataMap&)> successCallback,
                                              std::function<void()> failCallback)
{
    // Turned off, neither callback runs: silence is not reported as a failure.
    if (!IsTurnOffBackend)
        BackendManagerInstance->GetTitleData(keys, std::move(successCallback), std::move(failCallback));
}

void BackendController::PostScoreToTournament(int tournamentScore, const std::string& nameLeaderboard,
                                              std::function<void()> callback)
{
    // The callback's signature picks the overload: a lambda without parameters comes here, one
    // taking a bool goes to the overload below and learns whether the score was accepted.
    BackendManagerInstance->SubmitScore(tournamentScore, nameLeaderboard, std::move(callback));
}

void BackendController::PostScoreToTournament(int tournamentScore, const std::string& nameLeaderboard,
                                              std::function<void(bool isSuccess)> done)
{
    BackendManagerInstance->SubmitScore(tournamentScore, nameLeaderboard, std::move(done));
}

void BackendController::PostScoreToLeaderboard(bool isAllTime, bool isWorldWide, const std::string& region,
                                               int brillianceScore)
{
    // The board's name is derived from the span of time, the scope and the region, and no callback
    // is passed, so the caller does not learn the outcome.
    BackendManagerInstance->SubmitScore(brillianceScore,
                                        DecorationSetting::GetLeaderboardKey(isAllTime, isWorldWide, region));
}

void BackendController::PostScoreToLeaderboardV2(int score, const std::string& nameLeaderboard,
                                                 std::function<void()> callback)
{
    // Takes the same road as PostScoreToTournament; only the name tells the manager which board is
    // meant.
    BackendManagerInstance->SubmitScore(score, nameLeaderboard, std::move(callback));
}

void BackendController::PostScoreToLeaderboardV2(int score, const std::string& nameLeaderboard,
                                                 std::function<void(bool isSuccess)> done)
{
    BackendManagerInstance->SubmitScore(score, nameLeaderboard, std::move(done));
}

void BackendController::RequestLeaderboard(const std::string& leaderboardName, int positionFrom,
                                           BackendManager::TextCallback rows, std::function<void()> callback)
{
    // IsTurnOffBackend is not consulted here, nor in the tournament and word race requests below;
    // it holds back only the upload and the two reads from the cloud.
    BackendManagerInstance->RequestLeaderboard(leaderboardName, positionFrom, std::move(rows), std::move(callback));
}

void BackendController::RequestTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    BackendManagerInstance->RequestTournament(nameLeaderboard, std::move(callback));
}

void BackendController::SetupTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    BackendManagerInstance->SetupTournament(nameLeaderboard, std::move(callback));
}

void BackendController::ResetTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    BackendManagerInstance->ResetTournament(nameLeaderboard, std::move(callback));
}

void BackendController::RequestWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    BackendManagerInstance->RequestWordRace(nameLeaderboard, std::move(callback));
}

void BackendController::SetupWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    BackendManagerInstance->SetupWordRace(nameLeaderboard, std::move(callback));
}

void BackendController::ResetWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    BackendManagerInstance->ResetWordRace(nameLeaderboard, std::move(callback));
}

void BackendController::SendInboxRewards(const std::string& playerId, const Json& data,
                                         BackendManager::TextCallback callback)
{
    BackendManagerInstance->SendInboxRewards(playerId, data, std::move(callback));
}

void BackendController::GetGameClassicData(const std::string& playerId, BackendManager::TextCallback callback)
{
    BackendManagerInstance->GetGameClassicData(playerId, std::move(callback));
}

bool BackendController::IsLoginWithBackend() const
{
    // False before Init as well as when not logged in, so it can be asked at any time.
    return BackendManagerInstance && BackendManagerInstance->IsLoginWithBackend();
}

bool BackendController::IsNewAccountCreated() const
{
    return BackendManagerInstance && BackendManagerInstance->IsNewAccountCreated;
}

std::string BackendController::GetBackendUserId() const
{
    // An empty string stands for no manager yet; callers must not take it for an id.
    return BackendManagerInstance ? BackendManagerInstance->BackendUserId : std::string();
}

std::string BackendController::GetBackendUserTitleId() const
{
    // Reads another field than GetBackendUserId does, so the two ids must not be swapped.
    return BackendManagerInstance ? BackendManagerInstance->EntityId : std::string();
}

} // namespace quorvel
