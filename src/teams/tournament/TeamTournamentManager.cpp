#include "teams/tournament/TeamTournamentManager.h"

#include "backend/cloud/GameWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/play/LevelStatistic.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "teams/tournament/TeamTournamentConfig.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogStrings.h"
#include "utils/timeline/ScheduleCache.h"
#include "utils/timeline/TimelineDates.h"
#include "wire/Realtime.h"

#include <cmath>

namespace quorvel {

void TeamTournamentManager::Note(const std::string& line)
{
    Log::Info(LogStrings::TeamTournament(line));
}

// Creation and start

void TeamTournamentManager::OnRegistered()
{
    using enum TeamTournamentAsset;
    _downloadManager = std::make_unique<FeatureDownloadManager<TeamTournamentAsset>>(
        Ref<Component>(this), TeamTournamentConfig::ImagesCachePath,
        std::vector{banner, icon, item, tutorial_1, tutorial_2, tutorial_3});
    RegisterConfigLoader(*this, "TeamTournamentManager", [this](bool) { LoadConfigCloud(); });
    if (const std::string held = Preferences::GetString(TeamTournamentConfig::HeldEntryKey); !held.empty()) {
        if (Result<HeldTeamTournamentEntry> read = FromJson<HeldTeamTournamentEntry>(held))
            heldEntry = *std::move(read);
        else
            Preferences::DeleteKey(TeamTournamentConfig::HeldEntryKey);
    }
}

void TeamTournamentManager::OnStart()
{
    GameE().OnUserGotoActionPhases.Add(*this, [this] { HandleCheckValidToAddScore(); });
    GameE().GameStart.Add(*this, [this](int) { HandleCheckValidToAddScore(); });
    GameE().GameOver.Add(*this, &TeamTournamentManager::HandleCheckTournamentFirstTrigger);
    GameE().BackendUpdateDataCloud.Add(*this, [this] { CheckTimelineEvent_Default(); });
    if (TeamFeatureWrapper* wrapper = Wrapper()) {
        wrapper->BeforeRemoveUserFromGroupData.Add(*this, [this] { RemovePlayerFromTournament(); });
        wrapper->OnJoinNewTeam.Add(*this, [this] { ResetStateAndCheckTimeline(); });
        wrapper->IsInTeamTournamentQuery = [this] { return IsInTeamTournament(); };
    }
    // The server may have missed the player's last entry while the link was down.
    Platform().database->OnReconnected.Add(*this, [this] { SendHeldEntry(); });
    if (UIWrapper::IsNoInternet())
        CheckTimelineEvent_Default();
}

void TeamTournamentManager::OnDestroyed()
{
    Platform().database->OnReconnected.Remove(*this);
    if (TeamFeatureWrapper* wrapper = Wrapper())
        wrapper->IsInTeamTournamentQuery = nullptr;
}

TeamFeatureWrapper* TeamTournamentManager::Wrapper() const
{
    if (!teamFeatureWrapperIns.IsNull())
        return teamFeatureWrapperIns.Get();
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    return wrapper ? &*wrapper : nullptr;
}

std::optional<GroupDatabaseData> TeamTournamentManager::Group() const
{
    TeamFeatureWrapper* wrapper = Wrapper();
    return wrapper ? wrapper->GetGroupData() : std::nullopt;
}

// Configuration

void TeamTournamentManager::LoadConfigCloud()
{
    if (isLoadedConfig)
        return;
    std::optional<std::string> schedule;
    std::optional<std::string> types;
    if (CustomUtils::TimelineConfigV2::LoadScheduleText(TitleTextFromLogin("all_feature_timeline"), schedule))
        CustomUtils::LoadConfigUtils::CheckCloudConfig(TitleTextFromLogin(TeamTournamentConfig::GetKeyConfigCloud()),
                                                       TeamTournamentConfig::TournamentConfigCachePath, types);
    LoadConfigTexts(schedule, types);
}

void TeamTournamentManager::LoadConfigTexts(const std::optional<std::string>& schedule,
                                            const std::optional<std::string>& types)
{
    if (isLoadedConfig)
        return;
    if (schedule && types)
        TimelineConfig.FromJson(*schedule, {*types});
    isLoadedConfig = true;
    CheckTimelineEvent_Default(GameE().TournamentLoaded.Snapshot());
}

// Derived values

DateTime TeamTournamentManager::NowServer() const
{
    TeamFeatureWrapper* wrapper = Wrapper();
    const double seconds = wrapper ? std::floor(wrapper->CurrentServerTimestamp()) : 0;
    return DateTime::UnixEpoch().AddSeconds(seconds);
}

double TeamTournamentManager::TotalSecondCountdown() const
{
    return PlayingEvent ? (PlayingEvent->StartDate - NowServer()).TotalSeconds() : 0;
}

std::string TeamTournamentManager::PlayingEventStartDateString() const
{
    return PlayingEvent ? TeamTournamentDateText(PlayingEvent->StartDate) : std::string();
}

std::string TeamTournamentManager::PlayingEventTypeId() const
{
    return PlayingEvent ? PlayingEvent->EventTypeId() : std::string();
}

std::string TeamTournamentManager::GetTeamTournamentEventString(const std::string& teamTournamentEventDate)
{
    return TeamTournamentEventKey(teamTournamentEventDate);
}

std::string TeamTournamentManager::UserEventDate() const
{
    TeamFeatureWrapper* wrapper = Wrapper();
    const User* user = wrapper ? wrapper->GetUser() : nullptr;
    return user ? user->currentTeamTournamentEventDate : std::string();
}

std::string TeamTournamentManager::GetTeamTournamentEvent() const
{
    return GetTeamTournamentEventString(UserEventDate());
}

TeamTournamentData TeamTournamentManager::DataIns() const
{
    const std::optional<GroupDatabaseData> group = Group();
    const std::string key = GetTeamTournamentEvent();
    if (!group || key.empty())
        return {};
    const auto found = group->tournamentData.find(key);
    if (found == group->tournamentData.end())
        return {};
    TeamTournamentData data = ReadTeamTournamentData(found->second);
    // The player's own entry as written last, which the server may not have yet.
    if (const TeamTournamentUserData* held = HeldEntryOf(group->groupId, key))
        data.UserData[heldEntry->userId] = *held;
    return data;
}

const TeamTournamentUserData* TeamTournamentManager::HeldEntryOf(const std::string& groupId,
                                                                 const std::string& key) const
{
    TeamFeatureWrapper* wrapper = Wrapper();
    if (!heldEntry || !wrapper || heldEntry->groupId != groupId || heldEntry->eventKey != key ||
        heldEntry->userId != wrapper->GetUserId())
        return nullptr;
    return &heldEntry->entry;
}

bool TeamTournamentManager::IsEventTypeReady() const
{
    return PlayingEvent && PlayingEvent->IsEventTypeReady();
}

std::shared_ptr<TeamTournamentEvent> TeamTournamentManager::CurrentEventAt(DateTime at) const
{
    return TimelineConfig.GetEventInTime(at);
}

// Queries

bool TeamTournamentManager::IsEventUnlocked()
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    if (!profile)
        return false;
    return profile->HighestLevel() >= TeamTournamentConfig::LevelUnlock ||
           profile->HighestFinishedLevel() > TeamTournamentConfig::LevelUnlock - 2;
}

bool TeamTournamentManager::HasJoinedTournament() const
{
    return DataIns().HasStartedEvent;
}

bool TeamTournamentManager::IsInTeamTournament() const
{
    return state == STATE::ACTIVE && HasJoinedTournament();
}

bool TeamTournamentManager::HasEvent() const
{
    TeamFeatureWrapper* wrapper = Wrapper();
    const std::string key = GetTeamTournamentEvent();
    return wrapper && !key.empty() && wrapper->HasTeamTournamentEvent(key);
}

bool TeamTournamentManager::IsInGroup() const
{
    TeamFeatureWrapper* wrapper = Wrapper();
    return wrapper && wrapper->IsInGroup();
}

bool TeamTournamentManager::IsOnlineAdmin() const
{
    TeamFeatureWrapper* wrapper = Wrapper();
    return wrapper && wrapper->IsOnlineAdmin();
}

bool TeamTournamentManager::CanPushNotif(DateTime date) const
{
    try {
        if (!Wrapper() || !IsInGroup() || !isLoadedConfig || !IsEventUnlocked())
            return false;
        return TimelineConfig.IsStartDateOfAnyEvent(date);
    } catch (...) {
        return false;
    }
}

bool TeamTournamentManager::IsEnableButton()
{
    TeamFeatureWrapper* wrapper = Wrapper();
    return isLoadedConfig && state != STATE::NONE && state != STATE::OVER && IsEventTypeReady() && wrapper &&
           wrapper->IsTutorialStepDone(1);
}

// The schedule check

void TeamTournamentManager::CheckTimelineEvent_Default(std::function<void()> afterCheckTimeline)
{
    scheduleCheck.Request(std::move(afterCheckTimeline));
}

Routine TeamTournamentManager::CheckTimelineInner()
{
    if (!isLoadedConfig)
        co_return;
    if (!IsEventUnlocked()) {
        state = STATE::NONE;
        co_return;
    }
    isCheckedTimeline = false;
    co_await WaitUntil{[this] {
        TeamFeatureWrapper* wrapper = Wrapper();
        return wrapper && wrapper->HasCheckedOnlineStatus;
    }};
    TeamFeatureWrapper& wrapper = *Wrapper();
    const DateTime now = NowServer();
    Note("NowServer: " + now.ToString());
    // An entry that a game killed before the server had it left behind goes out now.
    SendHeldEntry();

    // Once a claimed event has been closed, the user record's date is empty and the next one is looked at; a
    // second pass never follows a first within one check.
    for (int pass = 0; pass < 2; ++pass) {
        const TeamTournamentData data = DataIns();
        const std::optional<DateTime> stored = CustomUtils::TimelineConfigV2::ReadDate(data.EventStartDate);
        if (stored) {
            if (std::shared_ptr<TeamTournamentEvent> event = CurrentEventAt(*stored)) {
                PlayingEvent = event;
                eventName = data.EventName;
                CheckEventEnded();
                const TeamTournamentUserData player = Player();
                if (!player.NeedClaimPrize) {
                    if (PlayingEvent->IsInSchedule(now, false))
                        SetState(STATE::ACTIVE);
                    else if (PlayingEvent->IsInNotify(now))
                        SetState(STATE::COUNTDOWN);
                    else
                        SetState(STATE::OVER);
                } else if (player.HasClaimedTeamReward && player.HasClaimedPlayerReward) {
                    const std::optional<GroupDatabaseData> group = Group();
                    const std::string teamDate = group ? group->currentTeamTournamentEventDate : std::string();
                    if (teamDate == UserEventDate()) {
                        SetState(STATE::OVER);
                        // Already over from an earlier check: the date is emptied all the same.
                        if (!UserEventDate().empty())
                            wrapper.UpdateUserCurrentTeamTournamentEventDate("", {});
                        if (pass == 0 && UserEventDate().empty())
                            continue;
                    } else {
                        // The team has moved on to a newer event: the player follows it.
                        wrapper.UpdateUserCurrentTeamTournamentEventDate(teamDate, {});
                        UpdatePlayerJoinStatus(true);
                    }
                    isCheckedTimeline = true;
                    co_return;
                } else {
                    Note("CLAIM: " + PlayingEventTypeId());
                    SetState(STATE::CLAIM);
                }
                break;
            }
        }
        if (std::shared_ptr<TeamTournamentEvent> event = CurrentEventAt(now)) {
            PlayingEvent = event;
            eventName = PlayingEvent->GenerateIDTracking() + "_" + wrapper.GetMyGroupId();
            const bool claimed = HasClaimedAllRewards(PlayingEventStartDateString());
            if (PlayingEvent->IsInSchedule(now, false))
                SetState(claimed ? STATE::OVER : STATE::ACTIVE);
            else
                SetState(claimed ? STATE::OVER : STATE::COUNTDOWN);
        } else {
            SetState(STATE::OVER);
        }
        break;
    }
    isCheckedTimeline = true;
    PostScoreToTeamTournamentLeaderboard(false);
}

void TeamTournamentManager::SetState(STATE newState)
{
    Note("SetState: " + EnumName(newState));
    if (state == newState)
        return;
    state = newState;
    TeamFeatureWrapper* wrapper = Wrapper();
    switch (newState) {
    case STATE::OVER:
        if (wrapper && !UserEventDate().empty())
            wrapper->UpdateUserCurrentTeamTournamentEventDate("", {});
        break;
    case STATE::CLAIM:
        if (Player().HasSentEndEvent || isSendingEndEvent) {
            if (isFirstTimeLogin) {
                isFirstTimeLogin = false;
                RequestTournamentData({});
            }
        } else {
            isSendingEndEvent = true;
            RequestTournamentData([this] {
                TeamFeatureWrapper* team = Wrapper();
                TeamTournamentUserData player = Player();
                GameE().TrackingEndTeamTournamentRank(team ? team->GetMyGroupId() : std::string(), TeamRank,
                                                      player.Rank, DataIns().EventName);
                player.HasSentEndEvent = true;
                isSendingEndEvent = false;
                WritePlayer(player);
            });
        }
        break;
    case STATE::ACTIVE: {
        if (!wrapper || !wrapper->IsInGroup() || isSettingUpEvent)
            break;
        const TeamTournamentData data = DataIns();
        if (data.HasStartedEvent) {
            // A member who came from another team during the event has no entry here yet: it joins this one.
            const auto own = data.UserData.find(wrapper->GetUserId());
            if (own == data.UserData.end() || !own->second.HasJoined)
                JoinRunningEvent(UserEventDate());
            else if (isFirstTimeLogin) {
                isFirstTimeLogin = false;
                RequestTournamentData({});
            }
        } else if (wrapper->HasTeamTournamentEvent(GetTeamTournamentEventString(PlayingEventStartDateString()))) {
            JoinRunningEvent(PlayingEventStartDateString());
        } else if (const std::optional<GroupDatabaseData> group = wrapper->GetGroupData();
                   group && group->GetMemberCount() >= TeamTournamentConfig::MinGroupMember &&
                   wrapper->IsOnlineAdmin()) {
            SetupTeamEvent();
        }
        break;
    }
    case STATE::COUNTDOWN:
    case STATE::NONE: break;
    }
    GameE().OnTeamTournamentStateChanged();
}

void TeamTournamentManager::JoinEvent(const std::string& date)
{
    TeamFeatureWrapper* wrapper = Wrapper();
    if (!wrapper)
        return;
    if (UserEventDate() != date)
        wrapper->UpdateUserCurrentTeamTournamentEventDate(date, {});
    UpdatePlayerJoinStatus(true);
    GameE().TrackingTeamTournamentStart();
}

void TeamTournamentManager::JoinRunningEvent(const std::string& date)
{
    JoinEvent(date);
    // The event ran before the player joined it: its bracket is ranked at once, not when the button shows next, so
    // that the team's place comes with the join. Until it comes, a rank from another team's bracket is none.
    TeamRank = -1;
    isFirstTimeLogin = false;
    RequestTournamentData({});
}

void TeamTournamentManager::SetupTeamEvent()
{
    TeamFeatureWrapper* wrapper = Wrapper();
    if (!wrapper || !PlayingEvent || !wrapper->IsOnlineAdmin())
        return;
    TeamTournamentData record;
    record.EventName = eventName;
    record.EventStartDate = PlayingEventStartDateString();
    record.HasStartedEvent = true;
    record.Duration = PlayingEvent->EventType ? float(PlayingEvent->EventType->Duration) : 0.0f;
    Note("SetupTournament: " + record.EventName);
    isSettingUpEvent = true;
    const std::string date = record.EventStartDate;
    wrapper->SetupTeamTournament(ToTreeValue(record), [this, date](bool created) {
        // The flag clears however the set-up ended, so that a later check can set up or join again.
        isSettingUpEvent = false;
        TeamFeatureWrapper* team = Wrapper();
        if (!team)
            return;
        if (created)
            team->UpdateGroupCurrentTeamTournamentEventDate(date, {});
        // Another admin's record that came first is joined all the same.
        if (created || team->HasTeamTournamentEvent(GetTeamTournamentEventString(date)))
            JoinEvent(date);
    });
}

// Per frame

void TeamTournamentManager::OnUpdate()
{
    if (!isCheckedTimeline || scheduleCheck.IsRunning() || !PlayingEvent)
        return;
    const DateTime now = NowServer();
    if (state == STATE::ACTIVE) {
        if (now > PlayingEvent->EndDate)
            return CheckTimelineEvent_Default();
        delayCheckStatus += Time::Delta();
        if (delayCheckStatus < TeamTournamentConfig::MaxDelayCheckStatus)
            return;
        delayCheckStatus = 0;
        const std::optional<GroupDatabaseData> group = Group();
        if (!DataIns().HasStartedEvent && group && group->GetMemberCount() >= TeamTournamentConfig::MinGroupMember) {
            if (TeamFeatureWrapper* wrapper = Wrapper())
                wrapper->AutoSwitchOnlineAdmin();
            ResetStateAndCheckTimeline();
        }
    } else if (state == STATE::COUNTDOWN) {
        if (PlayingEvent->IsInSchedule(now, false))
            CheckTimelineEvent_Default();
    }
}

void TeamTournamentManager::ResetStateAndCheckTimeline()
{
    Note("ResetStateAndCheckTimeline");
    state = STATE::NONE;
    StartRoutine(CheckAfterOneSecond());
}

Routine TeamTournamentManager::CheckAfterOneSecond()
{
    co_await WaitSeconds{1};
    CheckTimelineEvent_Default();
}

void TeamTournamentManager::ResetTournament()
{
    state = STATE::NONE;
    CheckTimelineEvent_Default();
}

void TeamTournamentManager::HandleCheckTournamentFirstTrigger(const LevelStatistic& levelInfo)
{
    const Ref<GameCore> core = GameCore::Instance();
    if (levelInfo.Level == TeamTournamentConfig::LevelUnlock - 1 && core &&
        core->GetHighestLevel() <= TeamTournamentConfig::LevelUnlock)
        CheckTimelineEvent_Default();
}

void TeamTournamentManager::PostScoreToTeamTournamentLeaderboard(bool force)
{
    if (!force && ((state != STATE::COUNTDOWN && state != STATE::ACTIVE) || hasPostedTeamScore))
        return;
    if (!PlayingEvent)
        return;
    const double days = (PlayingEvent->StartDate - NowServer()).TotalSeconds() / 86400.0;
    const int wholeDays = static_cast<int>(std::trunc(days));
    if (!(wholeDays < TeamTournamentConfig::TimeToPostScoreBeforeActive + 1 || state == STATE::ACTIVE || force))
        return;
    TeamFeatureWrapper* wrapper = Wrapper();
    if (!wrapper)
        return;
    hasPostedTeamScore = true;
    wrapper->PostScoreToTeamTournamentLeaderboard(GetTeamTournamentEventString(PlayingEventStartDateString()));
}

void TeamTournamentManager::RemovePlayerFromTournament()
{
    TeamFeatureWrapper* wrapper = Wrapper();
    if (!wrapper || !Group() || !DataIns().HasStartedEvent)
        return;
    ForgetHeldEntry();
    wrapper->UpdateMyTeamTournamentUserData(GetTeamTournamentEvent(), wrapper->GetUserId(), Json(), {});
}

void TeamTournamentManager::OnTournamentButtonPressed()
{
    Sound().PlaySfxButton();
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    const std::optional<GroupDatabaseData> group = Group();
    switch (state) {
    case STATE::COUNTDOWN:
        if (Screens.OpenTutorial)
            Screens.OpenTutorial(true, false);
        break;
    case STATE::ACTIVE:
        if (group && (group->GetMemberCount() >= TeamTournamentConfig::MinGroupMember || HasEvent())) {
            if (HasJoinedTournament() && Screens.OpenMain)
                Screens.OpenMain(true, true, {});
        } else if (Screens.OpenTutorial) {
            Screens.OpenTutorial(false, false);
        }
        break;
    case STATE::CLAIM: OpenTeamTournamentCompleteUI(); break;
    case STATE::OVER:
        if (Screens.OpenTutorial)
            Screens.OpenTutorial(false, false);
        break;
    case STATE::NONE: break;
    }
}

// The board's tokens: the tournament's twin, from a pool of its own.

void TeamTournamentManager::CreateTokenPool(SceneObject& parent)
{
    tokens.Create(parent, "TeamTournamentTokens");
}

void TeamTournamentManager::CollectToken(Vec2 position, float scale, int amount, float delayTime)
{
    tokens.CollectToken(position, scale, amount, delayTime);
}

} // namespace quorvel
