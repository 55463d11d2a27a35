/*
 * Runs the team side of the game from start-up to shutdown around one manager, which holds the
 * player's user and team records and the database. The coroutine Init builds that manager, then
 * waits for the server's clock and for a sign-in before it follows the records. From there,
 * changes arrive through database listeners: EditUser reacts to a new team id, EditGroup stores a
 * changed team, and both raise OnTeamInfoUpdated for the UI. Init runs over many frames, so most
 * entry points check for the manager or for `_isInited` first.
 */
#include "teams/wrapper/TeamFeatureWrapper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/ports/DecorationUiPort.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/TutorialManager.h"

namespace quorvel {
namespace {

// The text moves into the closure because the answer comes after this call has returned. A request
// given this fallback ends at the log line: its success callback does not run, so neither does
// anything chained behind it.
TeamFallback LogOnly(std::string what)
{
    return [what = std::move(what)](const std::optional<std::string>& error) {
        Log::Error("[Team] " + what + ": " + error.value_or("no record"));
    };
}

} // namespace

// The clients only wait here until Init moves them into the manager, so a call after that no
// longer reaches the running one.
void TeamFeatureWrapper::UseClients(std::unique_ptr<ITeamBackend> backend, std::unique_ptr<ITeamDatabase> database,
                                    std::optional<TeamProfileSource> profile)
{
    givenBackend = std::move(backend);
    givenDatabase = std::move(database);
    givenProfile = std::move(profile);
}

void TeamFeatureWrapper::OnRegistered() {}

void TeamFeatureWrapper::OnStart()
{
    // Either event may come before Init has made the manager. SignIn does nothing then, and Init's
    // own call makes up for it.
    GameE().OnLoginDone.Add(*this, [this] { SignIn(); });
    GameE().BackendSyncDataCloudDone.Add(*this, [this] { SignIn(); });
    GameE().OnInternetStateChanged.Add(*this, [this](InternetState state) { HandleInternetStateChange(state); });
    StartRoutine(Init());
    OnDataV1Changed.Add(*this, [this](const GroupDatabaseData& group) { FixOngoingGroupDataV2(group); });
    // A team made or joined in this run is listened to from then on, as one held at the start is, and the player is
    // online in it at once, as at a resume.
    OnJoinNewTeam.Add(*this, [this] {
        ListenToMyTeam();
        if (!appPaused)
            UpdateOnlineStatus(true);
    });
}

// The order matters: the manager comes first because the database is reached through it, then the
// clock, then the sign-in, and only then the listeners and the presence, which need a known user.
Routine TeamFeatureWrapper::Init()
{
    _teamFeatureMgr = std::make_unique<TeamFeatureManager>();
    if (givenProfile)
        _teamFeatureMgr->SetProfileSource(*givenProfile);
    _teamFeatureMgr->Init(std::move(givenBackend), std::move(givenDatabase));
    // The login may have come before the manager did: sign in now rather than wait for the next one.
    SignIn();
    // A badge config that fails to load is logged and start-up goes on with the
    // default-constructed one.
    try {
        teamBadgeRefConfig = TeamBadgeRefConfig::Load();
    } catch (const std::exception& missing) {
        Log::Error(std::string("[Team] ") + missing.what());
    }
    nameOffensive = std::make_unique<wire::NameOffensive>();

    // Everything that the team writes is dated by the server's clock, so nothing starts without it; a request that
    // failed, on a connection that dropped say, is sent again.
    constexpr float ServerTimeRetrySeconds = 5;
    // Each pass sends one request and waits until the clock is set or five seconds have gone by.
    // `waited` starts again at 0 in each pass, and it lives in the coroutine's frame, so the
    // lambda's reference stays valid while the routine is suspended.
    while (currentServerTimestamp <= 0) {
        RequestServerTime(true);
        float waited = 0;
        co_await WaitUntil{[this, &waited] {
            waited += Time::RealDelta();
            return currentServerTimestamp > 0 || waited >= ServerTimeRetrySeconds;
        }};
    }
    co_await WaitUntil{[this] { return HasSignedIn(); }};
    LeaveTeamsLeftBehind();

    Database().ListenForEditedUser([this](const std::string& key, const User& user) { EditUser(key, user); },
                                   LogOnly("Listening to the team user"));
    // Must be set before the next call, since ListenToMyTeam returns at once while it is false.
    _isInited = true;
    ListenToMyTeam();
    UpdateOnlineStatus(true);
    HasCheckedOnlineStatus = true;
    CheckUnreadMessage();
    // The server takes the player's presence away with a lost connection; the game comes back online by itself, so
    // the player marks itself online again, as at a resume, from the team as it stands now.
    Platform().database->OnReconnected.Add(*this, [this] {
        // The pause state is read again when the answer arrives, as the app may have been paused
        // while the team was being fetched.
        if (!appPaused)
            GetMyGroupDataFromServer([this] { UpdateOnlineStatus(!appPaused); });
    });
}

void TeamFeatureWrapper::OnUpdate()
{
    if (_teamFeatureMgr)
        Database().Tick();
    // The clock stands still at 0 until the first answer, because 0 is what Init's loop takes to
    // mean that there is none yet.
    if (currentServerTimestamp > 0)
        currentServerTimestamp += Time::RealDelta();
}

// `listen` is true from Init, which needs the listener that brings the answer to EditServerTime. A
// resume passes false, as that listener is already in place and only a fresh request is needed.
void TeamFeatureWrapper::RequestServerTime(bool listen)
{
    if (!_teamFeatureMgr)
        return;
    Database().SendServerTimeRequest(
        [this, listen] {
            Log::Info("Send ServerTime request successfully!");
            if (listen)
                Database().ListenForServerTime([this](std::int64_t milliseconds) { EditServerTime(milliseconds); },
                                               LogOnly("Listening to the server time"));
        },
        LogOnly("Sending the server time request"));
}

void TeamFeatureWrapper::EditServerTime(std::int64_t milliseconds)
{
    // The integer division drops the part of a second: 12345678 ms becomes 12345 s. Both fields
    // start equal, then OnUpdate advances only the current one, so the last one keeps the server's
    // own answer.
    currentServerTimestamp = lastServerTimestamp = double(milliseconds / 1000);
}

void TeamFeatureWrapper::OnAppPause(bool paused)
{
    appPaused = paused;
    // Before Init is done no request is needed here, since its own loop asks for the time.
    if (!paused && _isInited)
        RequestServerTime(false);
    UpdateOnlineStatus(!paused);
}

void TeamFeatureWrapper::OnAppQuit()
{
    UpdateOnlineStatus(false);
}

void TeamFeatureWrapper::OnDestroyed()
{
    GameE().OnLoginDone.Remove(*this);
    GameE().BackendSyncDataCloudDone.Remove(*this);
    GameE().OnInternetStateChanged.Remove(*this);
    Platform().database->OnReconnected.Remove(*this);
    // Database() dereferences the manager, so the listeners can be stopped only where Init got as
    // far as making it.
    if (!_teamFeatureMgr)
        return;
    Database().StopListeningForGroups();
    Database().StopListeningForMessages(GetMyGroupId());
    Database().StopListeningForUser();
    Database().StopListeningForServerTime();
    Database().StopSearchGroup();
}

void TeamFeatureWrapper::SignIn()
{
    if (_teamFeatureMgr)
        _teamFeatureMgr->SignIn(OnSignInCompleted.Snapshot());
}

void TeamFeatureWrapper::SignOut()
{
    if (_teamFeatureMgr)
        _teamFeatureMgr->SignOut();
}

// What is held.

User* TeamFeatureWrapper::GetUser()
{
    return _teamFeatureMgr ? _teamFeatureMgr->GetUser() : nullptr;
}

void TeamFeatureWrapper::SetUser(std::optional<User> user)
{
    if (_teamFeatureMgr)
        _teamFeatureMgr->SetUser(std::move(user));
}

std::string TeamFeatureWrapper::GetUserId() const
{
    return _teamFeatureMgr ? _teamFeatureMgr->GetUserId() : std::string();
}

// The id comes from the user record, not from the team record, so it can name a team whose data is
// not held yet.
std::string TeamFeatureWrapper::GetMyGroupId()
{
    const User* user = GetUser();
    return user ? user->groupId : std::string();
}

std::optional<GroupDatabaseData> TeamFeatureWrapper::GetGroupData() const
{
    return _teamFeatureMgr ? _teamFeatureMgr->GetGroupData() : std::nullopt;
}

void TeamFeatureWrapper::SetGroupData(std::optional<GroupDatabaseData> group)
{
    if (_teamFeatureMgr)
        _teamFeatureMgr->SetGroupData(std::move(group));
}

bool TeamFeatureWrapper::IsInGroup()
{
    // Both records have to agree that there is a team: after EditUser takes a new id, the team's
    // data follows only with the server's answer.
    return !GetMyGroupId().empty() && GetGroupData().has_value();
}

bool TeamFeatureWrapper::IsGroupAdmin() const
{
    const auto group = GetGroupData();
    // Without the check for an empty id, a player with no id would match a team whose admin field
    // is empty too.
    return group && !GetUserId().empty() && group->groupAdminId == GetUserId();
}

bool TeamFeatureWrapper::IsOnlineAdmin() const
{
    const auto group = GetGroupData();
    return group && !GetUserId().empty() && group->onlineAdminId == GetUserId();
}

bool TeamFeatureWrapper::IsOnline() const
{
    const auto group = GetGroupData();
    return group && group->HasOnlineMember(GetUserId());
}

// What other features change.

void TeamFeatureWrapper::UpdateMyUserData()
{
    User* user = GetUser();
    if (!user || !HasSignedIn())
        return;
    user->nickname = Port<DecorationUiPort>().UserName();
    user->avatarId = Port<DecorationUiPort>().CurrentAvatar();
    if (const Ref<UserProfile> profile = UserProfile::Instance())
        user->brilliance = profile->BrilliancePoint();
    // The steps are chained: the user's fields are written, then the leaderboard entry, and the
    // event comes last, so its listeners hear of it once both are done.
    PostMyUser({"nickname", "avatarId", "brilliance"},
               [this] { UpdateMyLeaderboardGroupData([this] { OnMyUserDataUpdated(); }); });
}

void TeamFeatureWrapper::UpdateMyBrilliance()
{
    User* user = GetUser();
    if (GetUserId().empty() || !user || !GetGroupData())
        return;
    if (const Ref<UserProfile> profile = UserProfile::Instance())
        user->brilliance = profile->BrilliancePoint();
    // Unlike in UpdateMyUserData, the two writes go out without waiting for each other, and nobody
    // is told when they end.
    PostMyUser({"brilliance"});
    UpdateMyLeaderboardGroupData({});
}

// `callback` must not be empty: where there is no team to leave, it is called directly, after the
// listeners have been stopped.
void TeamFeatureWrapper::LeaveCurrentGroup(std::function<void()> callback)
{
    SignOut();
    if (IsInGroup())
        return LeaveGroup(std::move(callback));
    StopAllListenersInGroup();
    callback();
}

void TeamFeatureWrapper::PostMyUser(std::vector<std::string> fields, TeamDone callback)
{
    if (const User* user = GetUser())
        Database().PostUserFields(*user, std::move(fields), std::move(callback), LogOnly("Writing the team user"));
}

void TeamFeatureWrapper::UpdateMyLeaderboardGroupData(TeamDone callback)
{
    const User* user = GetUser();
    auto group = GetGroupData();
    // Returns without running `callback`, so work chained behind it does not happen for a player
    // without a team. An id that is not empty also proves that the manager exists, which the call
    // below relies on.
    if (GetUserId().empty() || !user || !group)
        return;
    _teamFeatureMgr->UpdateUserLeaderboardGroupData(GetUserId(), *user, *std::move(group), std::move(callback));
}

// The held records' listeners.

void TeamFeatureWrapper::EditUser(const std::string&, const User& data)
{
    User* user = GetUser();
    // Only a change of team matters here; a record with the team id already held ends at this
    // point.
    if (!user || data.groupId == user->groupId)
        return;
    // Copied before the next line overwrites it, as the check for an old team further down needs
    // it. The new id has to be in place before `follow` runs, because GetMyGroupDataFromServer
    // reads it from the user record.
    const std::string previous = user->groupId;
    user->groupId = data.groupId;
    // Taken into a team by its admin, the player has joined it as by their own hand.
    const bool joined = !data.groupId.empty();
    const TeamDone follow = [this, joined] {
        GetMyGroupDataFromServer([this, joined] {
            if (joined)
                OnJoinNewTeam();
            else
                ListenToMyTeam();
            OnTeamInfoUpdated();
        });
    };
    // Taken into another team while still in one: the old one is left first.
    const auto held = GetGroupData();
    // The held team is still the old one here, as only the id has changed. Going from "A" to "B"
    // leaves A first and passes `follow` on; going from none to "B", or from "A" to none, follows
    // at once.
    if (!previous.empty() && !data.groupId.empty() && held && held->groupId == previous && held->HasMember(GetUserId()))
        return LeaveOldTeam(*held, follow);
    follow();
}

void TeamFeatureWrapper::ListenToMyTeam()
{
    // The open chat listens to the team itself, in the same place.
    if (!_isInited || !GetGroupData() || UIWrapper::IsUIOpening(UIType::UITeamChat))
        return;
    Database().ListenForEditedUserGroup([this](const GroupDatabaseData& group) { EditGroup(group); },
                                        LogOnly("Listening to the team"));
}

// An update that no longer lists the player is dropped, so it does not overwrite the held team.
// The record is stored before the event is raised, so that listeners reading it find the new
// state.
void TeamFeatureWrapper::EditGroup(const GroupDatabaseData& data)
{
    if (!data.HasMember(GetUserId()))
        return;
    SetGroupData(data);
    OnTeamInfoUpdated();
    // A message posted while the chat is closed lights the team button's dot.
    CheckUnreadMessage();
}

// Without a team id the held team is cleared and `callback` runs before this returns. Otherwise it
// runs when the server answers; a failed read is only logged, and leaves the held team as it was
// and `callback` unused.
void TeamFeatureWrapper::GetMyGroupDataFromServer(TeamDone callback)
{
    const std::string groupId = GetMyGroupId();
    if (groupId.empty()) {
        SetGroupData(std::nullopt);
        return Run(callback);
    }
    Database().GetGroup(
        groupId,
        [this, callback](GroupDatabaseData group) {
            SetGroupData(std::move(group));
            Run(callback);
        },
        LogOnly("Reading the team " + groupId));
}

void TeamFeatureWrapper::StopAllListenersInGroup()
{
    if (!_teamFeatureMgr)
        return;
    Database().StopListeningForGroups();
    Database().StopListeningForUser();
    Database().StopSearchGroup();
}

// Adds the chat's messages to what StopAllListenersInGroup stops. They are stopped by team id, so
// the user record must still name that team.
void TeamFeatureWrapper::StopAllListenersInChat()
{
    if (!_teamFeatureMgr)
        return;
    StopAllListenersInGroup();
    Database().StopListeningForMessages(GetMyGroupId());
}

// Leaves a running team search alone, unlike StopAllListenersInGroup.
void TeamFeatureWrapper::StopAllListenersInWrapper()
{
    if (!_teamFeatureMgr)
        return;
    Database().StopListeningForGroups();
    Database().StopListeningForUser();
}

// For the screens.

void TeamFeatureWrapper::OpenUILoading(UILoadingType type)
{
    UIWrapper::OpenUILoading(type, false, false, 2.0f);
}

void TeamFeatureWrapper::CloseUILoading(UILoadingType type)
{
    UIWrapper::CloseUILoading(type);
}

void TeamFeatureWrapper::HandleCloseUIWhenJoinGroup()
{
    for (const UIType type : closeUIListWhenJoinGroup)
        UIWrapper::CloseUI(type);
}

bool TeamFeatureWrapper::IsContainsNameOffensive(std::string_view text)
{
    // A screen may ask before Init has made the filter, so it is made on demand. The word list is
    // read on first use, and again at each call for as long as it stays empty.
    if (!nameOffensive)
        nameOffensive = std::make_unique<wire::NameOffensive>();
    if (nameOffensive->ListWord().empty())
        (void)nameOffensive->LoadFile();
    return nameOffensive->IsContainsNameOffensive(text);
}

std::string TeamFeatureWrapper::ProcessOffensiveMessage(std::string_view text)
{
    if (!nameOffensive)
        nameOffensive = std::make_unique<wire::NameOffensive>();
    if (nameOffensive->ListWord().empty())
        (void)nameOffensive->LoadFile();
    return nameOffensive->ProcessOffensiveMessage(text);
}

void TeamFeatureWrapper::HandleInternetStateChange(InternetState state)
{
    if (state != InternetState::DISCONNECTED)
        return;
    // Several team screens can be open together; each is closed, but the popup shows once, and not
    // at all if none was open.
    bool told = false;
    for (const UIType type : uiList) {
        if (!UIWrapper::CheckUIOpeningAndClose(type))
            continue;
        if (!told) {
            UIWrapper::ShowNoInternetConnectionPopup();
            told = true;
        }
        if (type == UIType::PanelTutorial)
            if (const Ref<TutorialManager> tutorial = TutorialManager::Instance())
                tutorial->CloseAndResetTeamTutorial();
    }
    // The home button's lesson holds the queue until a team screen closes, and now none will open.
    if (told)
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamFeature);
}

// Needs the manager to exist already. The server's clock is passed on in whole seconds, its
// fraction cut off.
void TeamFeatureWrapper::AddNewUserToGroupData(const std::string& userEntityId, const User& user,
                                               GroupDatabaseData group, TeamDone callback)
{
    _teamFeatureMgr->AddNewUserToGroupData(userEntityId, user, std::move(group), std::move(callback),
                                           std::int64_t(currentServerTimestamp));
}

// Only the client whose player is the team's online admin goes on, so the members do not all
// rewrite the same record.
void TeamFeatureWrapper::FixGroupDataV2()
{
    if (_teamFeatureMgr && IsOnlineAdmin())
        _teamFeatureMgr->FixGroupDataV2();
}

// Turns the event's start date into its key in the team record: "7/4" gives "TeamTournament_7_4".
// An empty date gives an empty key rather than the bare prefix, so callers can tell that there is
// no event.
std::string TeamFeatureWrapper::EventKey(const std::string& eventStartDate)
{
    if (eventStartDate.empty())
        return {};
    std::string key = eventStartDate;
    std::ranges::replace(key, '/', '_');
    return "TeamTournament_" + key;
}

} // namespace quorvel
