/*
 * Logs the device into the backend, links social accounts to that login and carries the game's
 * data requests, each as a call through Platform().backend whose answer goes to a handler.
 * LoginDeviceDone is called only when two events have both happened, the end of the login and the
 * core's signal, in either order; private flags hold what is still owed. A link that fails because
 * its account is taken leads to a login into that other account. The server functions share
 * CallFunction, which reduces an answer to one text.
 */
#include "backend/BackendManager.h"

#include "backend/ports/GameWrapperPort.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/hubs/GameEvents.h"
#include "platform/Platform.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "utils/logging/LogStrings.h"
#include "utils/timing/CustomStopwatch.h"
#include "utils/tracking/GameSettingsTracking.h"
#include "wire/Accounts.h"
#include "wire/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <random>

namespace quorvel {

namespace {

/// Where the user code takes its first five letters from; each lies inside a player id of 16 digits.
constexpr std::array UserCodePositions{11, 2, 14, 7, 4};
// UploadUserData compares the size of a batch with this before it adds a key, so no request
// carries more.
constexpr std::size_t MaxKeysPerUpdate = 10;

// The log lines of an upload get their keys through this; the values stay out of the log.
std::string Joined(const std::vector<std::string>& keys)
{
    return fmt::format("{}", fmt::join(keys, ","));
}

// GetDataUser also hands this text to its caller as the Error, so a change of format reaches
// beyond the log.
std::string Report(const wire::Fault& fault)
{
    return fmt::format("error {}: {}", fault.Code, fault.Message);
}

// Walks the asked-for keys, not the answer, so the result leaves out keys that the answer lacks as
// well as values nobody asked for. Keys b, a, c against the data a=1, b=2 give b=2, a=1. A key
// asked for twice still makes one entry.
UserDataMap Filtered(const std::vector<std::string>& keys, const wire::TextMap& data)
{
    UserDataMap map;
    for (const std::string& key : keys)
        if (auto found = data.find(key); found != data.end())
            map[key] = found->second;
    return map;
}

// Every type but Apple gets Facebook's key. That is enough because link() lets only those two
// types through to linkSuccess.
const char* LinkKey(LoginType loginType)
{
    return loginType == LoginType::Apple ? BackendManager::AppleLinkedKey : BackendManager::FacebookLinkedKey;
}

} // namespace

BackendManager::BackendManager() = default;
BackendManager::~BackendManager() = default;

void BackendManager::Init()
{
    // The client of this game knows its server already: there is no title to choose.
}

// SignOut and both force-link methods come through here too, so it may run many times in a
// session. isFirstTimeLogin stays true until a login succeeds, so a retry after a failure still
// counts as a first login.
void BackendManager::Login()
{
    Log::Info(LogStrings::Login("LoginWithDevices"));
    // With no stopwatch manager the field keeps its old value, which is null before the first
    // login. OnLoginSuccess tests for null and then leaves out the time report.
    if (const Ref<CustomUtils::CustomStopwatchManager> stopwatches =
            CustomUtils::CustomStopwatchManagerSingleton::Instance())
        _backendLoginStopWatch = stopwatches->NewStopwatch(GameSettingsTracking::login_backend, true);

    // Offline at the first login, the game starts at once on what it has. The request still goes: it fails in turn,
    // and that failure is not handed on a second time.
    const bool offlineFirstLogin =
        isFirstTimeLogin && Platform().reachability && !Platform().reachability->IsReachable();
    // The answer handler below captures this flag, because the network may have changed by the
    // time the answer comes. If the request succeeds after all, OnLoginSuccess runs as usual and
    // LoginDeviceDone can be called again, this time with true.
    if (offlineFirstLogin) {
        if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
            entrance->EndUILoadingEntrance();
        // Both fields are set before the check, which reads them. If the core has not signalled
        // yet, the result waits in them until ShouldCallBackLoginDeviceDone runs the check again.
        _loginDoneIsSuccess = false;
        _isLoginDone = true;
        checkCallBackLoginDeviceDone();
    }

    Platform().backend->Call(*this, wire::LoginWithDevice{.DeviceId = GetDeviceID(), .CreateAccount = true},
                             [this, offlineFirstLogin](const BackendAnswer<wire::Login>& answer) {
                                 if (answer)
                                     OnLoginSuccess(answer->PlayerId, answer->EntityId, answer->EntityType,
                                                    answer->NewlyCreated);
                                 else if (!offlineFirstLogin)
                                     OnLoginFailure(answer.fault);
                                 else
                                     Log::Info(LogStrings::Login("Login failed offline: " + Report(answer.fault)));
                             });
}

// Stores the identity before it tells the game, so that handlers called from here can read
// BackendUserId and the rest. With the core already released, a first login gives LoginDeviceDone,
// CheckDataUserFromCloudFirstLogin and OnLoginDone. Without that, the last two are noted in the
// waiting flags, and checkCallBackLoginDeviceDone later makes the same three calls in the same
// order. A pending force link takes the place of the cloud check.
void BackendManager::OnLoginSuccess(const std::string& playerId, const std::string& entityId,
                                    const std::string& entityType, bool newlyCreated)
{
    if (isFirstTimeLogin && _backendLoginStopWatch) {
        if (_backendLoginStopWatch->IsStopwatchRunning())
            _backendLoginStopWatch->Stop();
        // The lambda holds its own shared pointer to the stopwatch, as the report may run after a
        // later Login has replaced the field.
        auto report = [stopwatch = _backendLoginStopWatch] {
            GameE().TrackingTimeElapsed(GameSettingsTracking::login_backend, *stopwatch);
        };
        // The start-up screen, while it exists, takes the report for later. Without it the report
        // goes out at once, or is dropped if InitedTracking is false.
        if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
            entrance->AddTrackLater(report);
        else if (GameE().InitedTracking)
            report();
    }
    EntityId = entityId;
    EntityType = entityType;
    IsNewAccountCreated = newlyCreated;
    BackendUserId = playerId;
    // An empty player id gives an empty code, and the code stored earlier is then kept.
    if (const std::string code = EnCryptUserId(BackendUserId); !code.empty())
        Preferences::SetString(UserIDKey, code);

    if (isFirstTimeLogin) {
        Log::Info(LogStrings::Login("Login succeeded: " + BackendUserId));
        _loginDoneIsSuccess = true;
        _isLoginDone = true;
        checkCallBackLoginDeviceDone();
        // Cleared only after the check, so a LoginDeviceDone handler called from there still finds
        // a first login.
        isFirstTimeLogin = false;
    }

    // The force link is the answer to one choice of the player: it goes with this login only.
    if (std::exchange(isForceLink, false))
        link(CurrentLoginTypeForceLink, true);
    else if (_isLoginDone && _shouldCallBackLoginDeviceDone)
        Port<GameWrapperPort>().CheckDataUserFromCloudFirstLogin();
    else
        _isWaitingCheckDataUserFromCloudFirstLogin = true;

    // Tested apart from the cloud check above, because a force link skips that check while the
    // game is still owed OnLoginDone.
    if (_isLoginDone && _shouldCallBackLoginDeviceDone)
        GameE().OnLoginDone();
    else
        _isWaitingGameEOnLoginDone = true;
}

// Drops the pending force link, so that it cannot attach itself to a later login, and calls
// LoginFailed at once, without waiting for the core. Only a first login goes on to
// LoginDeviceDone(false). isFirstTimeLogin is left true, so the next success is handled as a first
// login and reports true.
void BackendManager::OnLoginFailure(const wire::Fault& fault)
{
    Log::Info(LogStrings::Login("Login failed: " + Report(fault)));
    isForceLink = false;
    Port<GameWrapperPort>().LoginFailed();
    if (!isFirstTimeLogin)
        return;
    _loginDoneIsSuccess = false;
    _isLoginDone = true;
    checkCallBackLoginDeviceDone();
}

void BackendManager::ShouldCallBackLoginDeviceDone()
{
    Log::Info(LogStrings::BackendMgr("GameCore.ShouldCallBackLoginDeviceDone"));
    // Nothing clears this flag, so from here on a login result passes the check as soon as it is
    // set.
    _shouldCallBackLoginDeviceDone = true;
    checkCallBackLoginDeviceDone();
}

// Run after either event, it acts once both have come, so the later one sets off the call. It does
// not reset _isLoginDone: each further run calls LoginDeviceDone again with the latest result.
void BackendManager::checkCallBackLoginDeviceDone()
{
    if (!_isLoginDone || !_shouldCallBackLoginDeviceDone)
        return;
    Log::Info(LogStrings::BackendMgr("LoginDeviceDone"));
    Port<GameWrapperPort>().LoginDeviceDone(_loginDoneIsSuccess);
    // Each waiting flag goes down before its call, so a handler that leads back here does not set
    // off the same call twice.
    if (std::exchange(_isWaitingCheckDataUserFromCloudFirstLogin, false))
        Port<GameWrapperPort>().CheckDataUserFromCloudFirstLogin();
    if (std::exchange(_isWaitingGameEOnLoginDone, false))
        GameE().OnLoginDone();
}

// The token is stored before the request because link() reads it from the field, and
// loginToGetOtherLinkedAccount reads it again if the account turns out to be taken.
void BackendManager::LinkWithToken(LoginType loginType, const std::string& token, bool forceLink)
{
    (loginType == LoginType::Apple ? AppleIdToken : FBToken) = token;
    link(loginType, forceLink);
}

// Sends no link itself. The device logs in first, and OnLoginSuccess then uses up the flag and
// links with the token kept from the last LinkWithToken, so flag and type have to be set before
// Login().
void BackendManager::OnClickForceLinkFacebookToLocal()
{
    isForceLink = true;
    CurrentLoginTypeForceLink = LoginType::Facebook;
    Login();
}

void BackendManager::OnClickForceLinkAppleIdToLocal()
{
    isForceLink = true;
    CurrentLoginTypeForceLink = LoginType::Apple;
    Login();
}

void BackendManager::link(LoginType loginType, bool forceLink)
{
    // Other types are dropped without a call to linkSuccess or linkFailed. For these two, the
    // answer ends in one of those methods, and both close the BACKEND_LOGIN screen.
    if (loginType != LoginType::Facebook && loginType != LoginType::Apple)
        return;
    Log::Info(LogStrings::BackendMgr(fmt::format("Linking{}", forceLink ? " with force" : "")));
    const std::string& token = loginType == LoginType::Apple ? AppleIdToken : FBToken;
    Platform().backend->Call(*this, wire::LinkAccount{.IdentityToken = token, .ForceLink = forceLink},
                             [this, loginType, forceLink](const BackendAnswer<wire::Nothing>& answer) {
                                 if (answer)
                                     linkSuccess(loginType, forceLink);
                                 else
                                     linkFailed(loginType, answer.fault);
                             });
}

// The preference remembers that this type was linked before, so linking it again only closes the
// screen. Suppose Facebook's key is 1 and Apple is linked for the first time without force:
// Apple's key becomes 1, BackendSyncDataCloudDone runs, and TrackingSaveprogressMulti is called
// because the other key is above 0. A forced link makes no tracking call.
void BackendManager::linkSuccess(LoginType loginType, bool forceLink)
{
    if (Preferences::GetInt(LinkKey(loginType)) <= 0) {
        Preferences::SetInt(LinkKey(loginType), 1);
        GameE().BackendSyncDataCloudDone();
        if (!forceLink) {
            const LoginType other = loginType == LoginType::Apple ? LoginType::Facebook : LoginType::Apple;
            if (Preferences::GetInt(LinkKey(other)) <= 0)
                GameE().TrackingSaveprogressSuccess(loginType);
            else
                GameE().TrackingSaveprogressMulti();
        }
    }
    UIWrapper::CloseUILoading(UILoadingType::BACKEND_LOGIN);
}

void BackendManager::linkFailed(LoginType loginType, const wire::Fault& error)
{
    Log::Info(LogStrings::BackendMgr("Link failed: " + Report(error)));
    // For Apple a second fault code also counts as a taken account. For Facebook that code is an
    // ordinary failure, which only closes the screen.
    const bool claimed = error.Code == wire::Errors::LinkedAccountAlreadyClaimed ||
                         (loginType == LoginType::Apple && error.Code == wire::Errors::LinkedIdentifierAlreadyClaimed);
    if (claimed)
        loginToGetOtherLinkedAccount(loginType);
    UIWrapper::CloseUILoading(UILoadingType::BACKEND_LOGIN);
}

void BackendManager::loginToGetOtherLinkedAccount(LoginType loginType)
{
    // Opened before linkFailed closes BACKEND_LOGIN. This method closes it only on failure; after
    // a success it is still open when CheckDataUserFromCloud takes over.
    UIWrapper::OpenUILoading(UILoadingType::BACKEND_LOGIN_OTHER_ACC_LINK, false, false, 2);
    const std::string& token = loginType == LoginType::Apple ? AppleIdToken : FBToken;
    Platform().backend->Call(
        *this, wire::LoginWithAccount{.IdentityToken = token},
        [this, loginType](const BackendAnswer<wire::Login>& answer) {
            if (!answer) {
                Log::Info(LogStrings::BackendMgr("Login to the other account failed: " + Report(answer.fault)));
                UIWrapper::CloseUILoading(UILoadingType::BACKEND_LOGIN_OTHER_ACC_LINK);
                return;
            }
            // The four fields change together and before the call below, so the cloud check finds
            // the other account in them. A failed login leaves the previous account in place.
            EntityId = answer->EntityId;
            EntityType = answer->EntityType;
            IsNewAccountCreated = answer->NewlyCreated;
            BackendUserId = answer->PlayerId;
            Port<GameWrapperPort>().CheckDataUserFromCloud(loginType);
        });
}

// On success BackendSyncDataCloudDone runs before done; on failure done still hears false.
void BackendManager::LinkDeviceToSocialAccount(std::function<void(bool)> done)
{
    Platform().backend->Call(*this, wire::LinkDevice{.DeviceId = GetDeviceID(), .ForceLink = true},
                             [done = std::move(done)](const BackendAnswer<wire::Nothing>& answer) {
                                 if (answer)
                                     GameE().BackendSyncDataCloudDone();
                                 else
                                     Log::Error(LogStrings::BackendMgr("LinkDevice: " + Report(answer.fault)));
                                 if (done)
                                     done(bool(answer));
                             });
}

void BackendManager::UnlinkAccount()
{
    Platform().backend->Call(*this, wire::UnlinkDevice{.DeviceId = GetDeviceID()},
                             [](const BackendAnswer<wire::Nothing>& answer) {
                                 if (!answer)
                                     Log::Error(LogStrings::BackendMgr("UnlinkDevice: " + Report(answer.fault)));
                             });
}

void BackendManager::SignOut()
{
    Platform().backend->Call(*this, wire::SignOut{}, [this](const BackendAnswer<wire::Nothing>& answer) {
        if (!answer)
            Log::Error(LogStrings::BackendMgr("SignOut: " + Report(answer.fault)));
        // The device login follows even when the sign-out failed, and it is sent from the answer,
        // so the two requests do not overlap.
        Login();
    });
}

bool BackendManager::IsLoginWithBackend() const
{
    return Platform().backend->IsLoggedIn();
}

// An id already stored is returned as it is. A new one has 32 hexadecimal digits of 4 random bits
// each, 128 bits in all. Login, linking and unlinking name the device by this id, and Login asks
// for an account to be created, so losing the preference means going on under another id.
std::string BackendManager::GetDeviceID()
{
    std::string id = Preferences::GetString(DeviceIDKey);
    if (id.empty()) {
        // Random, never taken from the machine: it is as good as a password to the account it makes.
        std::random_device entropy;
        // Both bounds are included, so the index covers the 16 characters and never reaches the
        // literal's closing zero.
        std::uniform_int_distribution<int> digit(0, 15);
        for (int i = 0; i < 32; ++i)
            id += "0123456789abcdef"[digit(entropy)];
        Preferences::SetString(DeviceIDKey, id);
        // Lost in a crash, it would leave the account behind.
        Saves::RequestCheckpoint();
    }
    return id;
}

// Builds the code from five characters picked by position, then the id from its fourth character
// on, then its first three, all in upper case. For 0123456789abcdef the positions pick b, 2, e, 7
// and 4, and the code is B2E743456789ABCDEF012, 21 characters long.
std::string BackendManager::EnCryptUserId(const std::string& userID)
{
    if (userID.empty())
        return {};
    std::string code;
    // The remainder keeps the positions inside ids shorter than 15 characters: with 10 characters,
    // position 11 reads index 1. The empty id has to be turned away first, as its size would be
    // the divisor.
    for (const int position : UserCodePositions)
        code += userID[static_cast<std::size_t>(position) % userID.size()];
    // substr throws when its start lies past the end, so an id of one or two characters must not
    // reach it. The next line carries such short ids whole.
    code += userID.size() > 3 ? userID.substr(3) : std::string();
    code += userID.substr(0, 3);
    // toupper is undefined for negative values other than EOF; taking an unsigned char keeps the
    // argument in range.
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return code;
}

// Reads the account that BackendUserId names at the time of the call, which is the other account
// after loginToGetOtherLinkedAccount. The keys are copied into the handler because the caller's
// vector may be gone when the answer comes.
void BackendManager::GetDataUser(const std::vector<std::string>& keys, UserDataCallback callBack)
{
    Platform().backend->Call(*this, wire::GetUserData{.Keys = keys, .PlayerId = BackendUserId},
                             [keys, callBack = std::move(callBack)](const BackendAnswer<wire::UserData>& answer) {
                                 if (!answer) {
                                     Log::Info(LogStrings::BackendMgr("GetDataUser: " + Report(answer.fault)));
                                     if (callBack)
                                         callBack(Error{Report(answer.fault)});
                                     return;
                                 }
                                 if (callBack)
                                     callBack(Filtered(keys, answer->Data));
                             });
}

// With no records it reports success even without a login, because that test comes first. In both
// early exits done runs before the method returns; otherwise it waits for the last answer.
void BackendManager::UploadUserData(const UserDataMap& records, std::function<void(bool)> done)
{
    if (records.empty()) {
        if (done)
            done(true);
        return;
    }
    std::vector<std::string> keys;
    for (const auto& [key, value] : records)
        keys.push_back(key);
    if (!IsLoginWithBackend()) {
        Log::Info("UploadUserData: user not loggegin: " + Joined(keys));
        if (done)
            done(false);
        return;
    }
    // The completion hears once, when every batch has answered: a success only when all of them are.
    struct Outcome {
        std::size_t waiting = 0;
        bool succeeded = true;
        std::function<void(bool)> done;
    };
    // Shared by the handlers of all batches, so it lives on after this method returns, until the
    // last of them is done with it.
    auto outcome = std::make_shared<Outcome>(Outcome{.done = std::move(done)});
    auto send = [this, outcome](wire::TextMap batch) {
        // The keys are copied out first, because the batch is moved into the request and the
        // handler still needs them for its log line.
        std::vector<std::string> batchKeys;
        for (const auto& [key, value] : batch)
            batchKeys.push_back(key);
        // Counted before the call, so that the handler's decrement finds this batch in the total.
        ++outcome->waiting;
        Platform().backend->Call(
            *this, wire::UpdateUserData{.Data = std::move(batch)},
            [batchKeys, outcome](const BackendAnswer<wire::Nothing>& answer) {
                if (answer)
                    Log::Info(LogStrings::BackendMgr("Success: " + Joined(batchKeys) + "\n(Success update user data)"));
                else
                    Log::Error("Failed updated user data: " + Joined(batchKeys) + " " + Report(answer.fault));
                // One failed batch makes the outcome false for good. A false can therefore come
                // although other batches were stored.
                outcome->succeeded = outcome->succeeded && bool(answer);
                if (--outcome->waiting == 0 && outcome->done)
                    outcome->done(outcome->succeeded);
            });
    };
    wire::TextMap batch;
    // A full batch goes out only when another record follows, so ten records make one request, and
    // 23 make three of 10, 10 and 3. The exchange leaves an empty map to fill. As records is not
    // empty here, the last send has at least one key.
    for (const auto& [key, value] : records) {
        if (batch.size() == MaxKeysPerUpdate)
            send(std::exchange(batch, {}));
        batch[key] = value;
    }
    send(std::move(batch));
}

void BackendManager::GetTitleData(const std::vector<std::string>& keys,
                                  std::function<void(const UserDataMap&)> successCallBack,
                                  std::function<void()> failCallback)
{
    // Sent without a login check, unlike uploads and scores. An answer runs one of the two
    // callbacks, if it is set.
    Platform().backend->Call(*this, wire::GetTitleData{.Keys = keys},
                             [keys, successCallBack = std::move(successCallBack),
                              failCallback = std::move(failCallback)](const BackendAnswer<wire::TitleData>& answer) {
                                 if (!answer) {
                                     if (failCallback)
                                         failCallback();
                                     Log::Error(LogStrings::BackendMgr("GetTitleData: " + Report(answer.fault)));
                                     return;
                                 }
                                 if (successCallBack)
                                     successCallBack(Filtered(keys, answer->Data));
                             });
}

// Drops the outcome, so callback runs after a failure as well as after a success. The explicit
// std::function<void(bool)> selects the overload below, which sends the request.
void BackendManager::SubmitScore(int playerScore, const std::string& leaderboardName, std::function<void()> callback)
{
    SubmitScore(playerScore, leaderboardName, std::function<void(bool)>([callback = std::move(callback)](bool) {
                    if (callback)
                        callback();
                }));
}

void BackendManager::SubmitScore(int playerScore, const std::string& leaderboardName,
                                 std::function<void(bool isSuccess)> done)
{
    // Without a login nothing is sent and done is not called.
    if (!IsLoginWithBackend())
        return;
    wire::UpdateStatistics request{.Statistics = {{.StatisticName = leaderboardName, .Value = playerScore}}};
    Platform().backend->Call(*this, request, [done = std::move(done)](const BackendAnswer<wire::Nothing>& answer) {
        if (answer) {
            Log::Info("Successfully submitted high score");
        } else {
            Log::Warning("Something went wrong with your API call. Here's some debug "
                         "information:");
            Log::Error(Report(answer.fault));
        }
        if (done)
            done(bool(answer));
    });
}

// Runs a named server function and passes on the text of its messageValue. An answer where that is
// not a text gives callback the empty text. A fault goes to failed if it is set, otherwise to
// callback as the empty text. Without a login nothing is sent and neither of them runs.
void BackendManager::CallFunction(const std::string& logPrefix, const std::string& functionName, Json arguments,
                                  TextCallback callback, std::function<void()> failed)
{
    if (!IsLoginWithBackend())
        return;
    wire::ExecuteFunction request{.FunctionName = functionName, .FunctionParameter = std::move(arguments)};
    Platform().backend->Call(*this, request,
                             [logPrefix, callback = std::move(callback),
                              failed = std::move(failed)](const BackendAnswer<wire::FunctionResult>& answer) {
                                 std::string text;
                                 if (!answer) {
                                     Log::Error(logPrefix + Report(answer.fault));
                                     // The return keeps callback from running as well;
                                     // RequestLeaderboard relies on this to leave rows alone after
                                     // a fault.
                                     if (failed)
                                         return failed();
                                 } else {
                                     Log::Info(logPrefix + answer->Result.Dump());
                                     if (const std::string* message = answer->Result["messageValue"].AsText())
                                         text = *message;
                                     else
                                         Log::Error("Exception: the result has no messageValue");
                                 }
                                 if (callback)
                                     callback(text);
                             });
}

namespace {

constexpr auto TournamentLog = "[CloudScript/Tournament] data: ";
constexpr auto WordRaceLog = "[CloudScript/WordRace] data: ";

// The argument names travel as plain strings that the compiler cannot check. Leaderboardname has a
// small n, here and in RequestLeaderboard.
Json BoardArguments(const std::string& nameLeaderboard)
{
    return Json::Object{{"inputValue", ""}, {"Leaderboardname", nameLeaderboard}};
}

} // namespace

void BackendManager::RequestTournament(const std::string& nameLeaderboard, TextCallback callback)
{
    // No failed handler is passed here or in the methods down to GetGameClassicData, so their
    // callbacks cannot tell a fault from an answer without a message: both arrive as the empty
    // text.
    CallFunction(TournamentLog, "getUserDataTournament", BoardArguments(nameLeaderboard), std::move(callback));
}

void BackendManager::SetupTournament(const std::string& nameLeaderboard, TextCallback callback)
{
    CallFunction(TournamentLog, "setupTournament", BoardArguments(nameLeaderboard), std::move(callback));
}

void BackendManager::ResetTournament(const std::string& nameLeaderboard, TextCallback callback)
{
    CallFunction(TournamentLog, "resetTournament", BoardArguments(nameLeaderboard), std::move(callback));
}

void BackendManager::RequestWordRace(const std::string& nameLeaderboard, TextCallback callback)
{
    CallFunction(WordRaceLog, "getUserDataWordRaceV2", BoardArguments(nameLeaderboard), std::move(callback));
}

void BackendManager::SetupWordRace(const std::string& nameLeaderboard, TextCallback callback)
{
    CallFunction(WordRaceLog, "setupWordRaceV2", BoardArguments(nameLeaderboard), std::move(callback));
}

void BackendManager::ResetWordRace(const std::string& nameLeaderboard, TextCallback callback)
{
    CallFunction(WordRaceLog, "resetWordRace", BoardArguments(nameLeaderboard), std::move(callback));
}

void BackendManager::SendInboxRewards(const std::string& playerId, const Json& data, TextCallback callback)
{
    // The record is nested under Data as JSON and is not turned into text first.
    CallFunction("[CloudScript/InboxRewards] data: ", "sendInboxRewards",
                 Json::Object{{"inputValue", ""}, {"PlayerId", playerId}, {"Data", data}}, std::move(callback));
}

void BackendManager::GetGameClassicData(const std::string& playerId, TextCallback callback)
{
    CallFunction("[CloudScript] data: ", "getGameClassicData", Json::Object{{"inputValue", ""}, {"PlayerId", playerId}},
                 std::move(callback));
}

void BackendManager::RequestLeaderboard(const std::string& leaderboardName, int positionFrom, TextCallback rows,
                                        std::function<void()> callback)
{
    // CallFunction makes the same test; made here as well, it keeps a request that is not sent out
    // of the log.
    if (!IsLoginWithBackend())
        return;
    Log::Info(LogStrings::Leaderboard("RequestLeaderboard: " + leaderboardName));
    // Each request keeps its own callback: pages of several boards may be asked for before the first answer comes.
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    // An answer runs one of the two handlers: the first gives rows the text and then runs
    // callback, the second, for a fault, runs callback alone. Both need the same function, hence
    // the shared pointer. The pointer itself is never null, but the function in it may be empty,
    // so *done is tested.
    CallFunction(
        "[CloudScript/Leaderboard] data: ", "getLeaderboardV3",
        Json::Object{{"inputValue", ""}, {"Leaderboardname", leaderboardName}, {"PositionFrom", positionFrom}},
        [rows = std::move(rows), done](const std::string& text) {
            if (rows)
                rows(text);
            if (*done)
                (*done)();
        },
        [done] {
            if (*done)
                (*done)();
        });
}

} // namespace quorvel
