#include "events/tournament/TournamentManager.h"

#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Saves.h"
#include "events/tournament/TournamentConfig.h"
#include "events/tournament/TournamentRanking.h"
#include "events/tournament/TournamentViews.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/play/LevelStatistic.h"
#include "game/ports/SoundPort.h"
#include "theme/Sprites.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/ports/DecorationUiPort.h"
#include "ui/rewards/Granting.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/dates/DateTimeUtils.h"
#include "utils/files/LiveopsUtils.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogStrings.h"
#include "utils/timeline/ScheduleCache.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

void Note(const std::string& line)
{
    Log::Info(LogStrings::Tournament(line));
}

std::optional<std::string> FromLogin(const std::string& key)
{
    const Ref<GameWrapper> wrapper = GameWrapper::Instance();
    if (!wrapper)
        return std::nullopt;
    std::string text = wrapper->GetResultTitleDataFromCloud(key);
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<TournamentData> LoadLocalData()
{
    const std::optional<std::string> text = LiveopsUtils::LoadDataFromFile(TournamentConfig::TournamentDataLocal);
    if (!text || text->empty())
        return std::nullopt;
    Result<TournamentData> data = FromJson<TournamentData>(*text);
    if (!data)
        return std::nullopt;
    return *std::move(data);
}

std::string StartText(const TournamentEvent& event)
{
    return CustomUtils::DateTimeUtils::yyyymmddhhmmss(event.StartDate, true);
}

template <class Record>
std::optional<Record> ReadBuiltIn(const char* name)
{
    const std::optional<std::string> text = Resources::LoadText(std::string("JsonConfig/") + name);
    if (!text)
        return std::nullopt;
    Result<Record> record = FromJson<Record>(*text);
    if (!record)
        return std::nullopt;
    return *std::move(record);
}

} // namespace

// Creation and start

void TournamentManager::OnRegistered()
{
    RegisterConfigLoader(*this, "TournamentManager", [this](bool) { LoadTournamentConfigCloud(); });
    RegisterCloudSavePart(*this, TournamentConfig::CloudSaveKey,
                          {.Build = [this]() -> std::optional<Json> {
                               if (!TournamentDataIns)
                                   return std::nullopt;
                               Result<Json> json = Json::Parse(ToJson(*TournamentDataIns));
                               return json ? std::optional(*std::move(json)) : std::nullopt;
                           },
                           .Apply =
                               [this](const Json& record) {
                                   Result<TournamentData> data = FromJsonValue<TournamentData>(record);
                                   if (!data)
                                       return;
                                   TournamentDataIns = *std::move(data);
                                   SetupDataChanged(true);
                               }});
    // The record joins every checkpoint after a change, so that a prize and its settled mark are saved together.
    Saves::AddStep(*this, [this] { SaveTournamentData(); });
}

void TournamentManager::OnStart()
{
    GameE().OnUserGotoActionPhases.Add(*this, [this] { HandleCheckValidToAddScore(); });
    GameE().GameStart.Add(*this, [this](int) { HandleCheckValidToAddScore(); });
    GameE().GameOver.Add(*this, &TournamentManager::HandleCheckTournamentFirstTrigger);
    GameE().BackendUpdateDataCloud.Add(*this, [this] { CheckTimelineEvent_Default(); });
    ServiceE().OnRemoteConfigFetched.Add(*this, &TournamentManager::HandleFetchedRemoteConfigDone);
    // With nothing running, the schedule is looked at again whenever the home screen shows.
    GameE().OnUserBackToMainMenu.Add(*this, [this] {
        if (state == STATE::OVER || state == STATE::NONE || (state == STATE::ACTIVE && !HasJoinedTournament()))
            CheckTimelineEvent_Default();
    });
    if (UIWrapper::IsNoInternet()) {
        isEnable = IsRemoteEnable();
        CheckTimelineEvent_Default();
    }
}

DateTime TournamentManager::Now() const
{
    return Time::Now();
}

// Queries

bool TournamentManager::IsTournamentUnlocked()
{
    const Ref<GameCore> core = GameCore::Instance();
    if (!core)
        return false;
    return core->GetHighestLevel() > TournamentConfig::LevelUnlockTournament - 1 ||
           core->GetHighestFinishedLevel() > TournamentConfig::LevelUnlockTournament - 2;
}

bool TournamentManager::IsRemoteEnable()
{
    return (Preferences::GetInt(TournamentConfig::RemoteConfigEnableTournamentKey) | 2) == 3;
}

bool TournamentManager::IsEventTypeReady() const
{
    return PlayingEvent && PlayingEvent->IsEventTypeReady() && PlayingEvent->EventType->Enable;
}

bool TournamentManager::IsEnableTournamentButton() const
{
    return isEnable && !isLoadConfigError && isLoadedConfig && state != STATE::NONE && state != STATE::OVER &&
           IsEventTypeReady();
}

bool TournamentManager::IsValidToAddScore() const
{
    const Ref<GameCore> core = GameCore::Instance();
    return HasStartedToAddScore && state == STATE::ACTIVE && !(core && core->IsReplayLevel());
}

bool TournamentManager::ShouldShowTutorial() const
{
    return Preferences::GetInt(TournamentConfig::IsDoneShowTutorialKey) <= 0 && IsTournamentUnlocked() &&
           IsEnableTournamentButton() && state != STATE::COUNTDOWN;
}

bool TournamentManager::CanPushNotif(DateTime date) const
{
    if (!isLoadedConfig || !IsTournamentUnlocked() || !isEnable)
        return false;
    try {
        return TimelineConfig.IsStartDateOfAnyEvent(date);
    } catch (const std::exception& error) {
        Log::Error(LogStrings::Tournament(error.what()));
        return false;
    }
}

bool TournamentManager::HasNewEvent() const
{
    return TimelineConfig.IsAnyEventInTime(Now());
}

double TournamentManager::TotalSecondCountdown() const
{
    return PlayingEvent ? (PlayingEvent->StartDate - Now()).TotalSeconds() : 0;
}

double TournamentManager::TotalSecondUntilEnd() const
{
    return PlayingEvent ? (PlayingEvent->EndDate - Now()).TotalSeconds() : 0;
}

int TournamentManager::LocalSavedScore()
{
    return Preferences::GetInt(TournamentConfig::TournamentScoreKey);
}

void TournamentManager::SetLocalSavedScore(int score)
{
    Preferences::SetInt(TournamentConfig::TournamentScoreKey, score);
}

int TournamentManager::CalculateReward(int rank) const
{
    if (!PlayingEvent || !PlayingEvent->EventType)
        return 0;
    return TournamentRanking::CalculateReward(*PlayingEvent->EventType, rank);
}

int TournamentManager::GetPlayerReward() const
{
    return CalculateReward(PlayerRank());
}

std::string TournamentManager::GetTournamentTrackingId() const
{
    return PlayingEvent ? PlayingEvent->GenerateIDTracking() : std::string();
}

std::string TournamentManager::PlayingEventTypeId() const
{
    return PlayingEvent ? PlayingEvent->EventTypeId() : std::string();
}

Sprite TournamentManager::GetSprite(TournamentAsset asset) const
{
    switch (asset) {
    case TournamentAsset::banner:
    case TournamentAsset::icon:
    case TournamentAsset::tutorial_1: return theme::Emoji::Trophy();
    case TournamentAsset::item: return theme::Emoji::BonusWord();
    case TournamentAsset::tutorial_2: return theme::Emoji::Book();
    case TournamentAsset::tutorial_3: return theme::Emoji::Gift();
    }
    return {};
}

bool TournamentManager::IsNeedRequestNewDataTournament()
{
    const double now = Time::RealElapsed();
    if (now - lastTimeRequestTournament <= TournamentConfig::TimeToDelayRequestLeaderboard)
        return false;
    lastTimeRequestTournament = now;
    return true;
}

// Configuration

void TournamentManager::LoadTournamentConfigCloud()
{
    using namespace CustomUtils;
    if (isLoadedConfig)
        return;
    std::optional<std::string> schedule;
    std::optional<std::string> types;
    std::optional<std::string> names;
    if (TimelineConfigV2::LoadScheduleText(FromLogin("all_feature_timeline"), schedule) &&
        LoadConfigUtils::CheckCloudConfig(FromLogin(TournamentConfig::BackendConfigKey),
                                          TournamentConfig::TournamentConfigCachePath, types) &&
        LoadConfigUtils::CheckCloudConfig_useBinaryFormatter(FromLogin(TournamentConfig::TournamentPlayerNameCloudKey),
                                                             TournamentConfig::PlayerNameCachePath, names)) {
        Note(std::string(TournamentConfig::BackendConfigKey) + ": " + *types);
        TimelineConfig.FromJson(*schedule, {*types});
        if (Result<TournamentPlayerName> parsed = FromJson<TournamentPlayerName>(*names))
            TournamentPlayerNameIns = *std::move(parsed);
    }
    if (!TournamentPlayerNameIns) {
        isLoadConfigError = true;
        return;
    }
    TournamentDataIns = LoadLocalData();
    if (!TournamentDataIns) {
        Note("EmptyData, Create new TournamentData()...");
        TournamentDataIns = TournamentData{};
    }
    isLoadedConfig = true;
    CheckTimelineEvent_Default([] { GameE().TournamentLoaded(); });
}

void TournamentManager::HandleFetchedRemoteConfigDone()
{
    const std::int64_t value = ServiceE().FBGetRemoteConfigData(TournamentConfig::RemoteConfigKey).LongValue;
    Preferences::SetInt(TournamentConfig::RemoteConfigEnableTournamentKey, static_cast<int>(value));
    isEnable = IsRemoteEnable();
    if (value == 3)
        ServiceE().SetUserProperty("experiment_id", "tournament_enabled");
    else if (value == 2)
        ServiceE().SetUserProperty("experiment_id", "tournament_control");
    CheckTimelineEvent_Default([] { GameE().OnTournamentDataChanged(); });
}

void TournamentManager::HandleCheckTournamentFirstTrigger(const LevelStatistic& levelInfo)
{
    const Ref<GameCore> core = GameCore::Instance();
    if (levelInfo.Level == TournamentConfig::LevelUnlockTournament - 1 && core &&
        core->GetHighestLevel() <= TournamentConfig::LevelUnlockTournament)
        CheckTimelineEvent_Default();
}

void TournamentManager::HandleCheckValidToAddScore()
{
    HasStartedToAddScore = TournamentDataIns && HasJoinedTournament() && state == STATE::ACTIVE;
}

// Schedule evaluation

void TournamentManager::CheckTimelineEvent_Default(std::function<void()> afterCheckTimeline)
{
    if (afterCheckTimeline)
        afterCheckingTimeLineAction.push_back(std::move(afterCheckTimeline));
    if (isCheckingTimeline)
        return;
    StartRoutine(CheckTimeline());
}

Routine TournamentManager::CheckTimeline()
{
    isCheckingTimeline = true;
    co_await CheckTimelineInner();
    isCheckingTimeline = false;
    for (auto& action : std::exchange(afterCheckingTimeLineAction, {}))
        action();
}

Routine TournamentManager::CheckTimelineInner()
{
    if (!isLoadedConfig || !TournamentDataIns || isPayingPrize)
        co_return;
    if (!IsTournamentUnlocked()) {
        state = STATE::NONE;
        co_return;
    }
    isCheckedTimeline = false;
    if (!isEnable)
        co_return;

    const DateTime now = Now();
    bool isContinuing = false;
    std::shared_ptr<TournamentEvent> chosen;
    DateTime savedStart;
    if (CustomUtils::DateTimeUtils::CanParse_yyyymmddhhmmss(TournamentDataIns->TournamentStartDate, savedStart) &&
        TimelineConfig.IsAnyEventInTime(savedStart, chosen)) {
        isContinuing = true;
    } else if (!TimelineConfig.IsAnyEventInTime(now, chosen)) {
        lastSeenOccurrence.clear();
        SetState(STATE::OVER);
        chosen = nullptr;
    }

    if (chosen) {
        PlayingEvent = chosen;
        lastSeenOccurrence = chosen->DataId();
        // The pictures are drawn by the game until the event pictures are downloaded; nothing to wait for here.
        if (isContinuing) {
            CheckTournamentEnded();
            if (TournamentDataIns->NeedClaimTournamentPrize) {
                Note("NeedClaimTournamentPrize: " + PlayingEventTypeId());
                SetState(STATE::CLAIM);
            } else {
                Note("Continuing: " + PlayingEventTypeId());
                if (PlayingEvent->IsInSchedule(now, false)) {
                    SetState(STATE::ACTIVE);
                } else if (PlayingEvent->IsInNotify(now)) {
                    SetState(STATE::COUNTDOWN);
                } else {
                    const bool wasOver = state == STATE::OVER;
                    SetState(STATE::OVER);
                    if (wasOver)
                        ResetRecordForNewState(false);
                    // The record no longer names the ended occurrence: look at the time now, as a fresh evaluation.
                    co_await CheckTimelineInner();
                    co_return;
                }
            }
        } else {
            GameE().OnTriggerNewSocialEvent(SocialEventType::Tournament);
            if (PlayingEvent->IsInSchedule(now, false)) {
                Note("IsInSchedule: " + PlayingEventTypeId());
                SetState(STATE::ACTIVE);
            } else if (PlayingEvent->IsInNotify(now)) {
                Note("IsInNotify: " + PlayingEventTypeId());
                SetState(STATE::COUNTDOWN);
            }
        }
    }

    isCheckedTimeline = true;
    // An active player whose join failed is joined again, once per evaluation at most.
    if (state == STATE::ACTIVE && !HasJoinedTournament())
        SetupTournament();
    if (IsFirstSession()) {
        PostHighestLevelToTournament(false, -1);
        PostScoreToTournament(false, {});
    }
}

void TournamentManager::CheckTournamentEnded()
{
    if (HasJoinedTournament() && !TournamentDataIns->NeedClaimTournamentPrize && PlayingEvent &&
        !PlayingEvent->IsInSchedule(Now(), true)) {
        TournamentDataIns->NeedClaimTournamentPrize = true;
        SetupDataChanged(true);
    }
}

void TournamentManager::SetState(STATE newState)
{
    Note("SetState: " + std::string(EnumName(newState)));
    if (newState == state)
        return;
    state = newState;
    switch (newState) {
    case STATE::COUNTDOWN: ResetRecordForNewState(true); break;
    case STATE::ACTIVE:
        if (!HasJoinedTournament()) {
            Note("TournamentDataIns.HasJoinedTournament == false, SetupTournament()...");
            SetupTournament();
        } else if (isFirstTimeLogin) {
            isFirstTimeLogin = false;
            RequestTournamentData({});
        }
        break;
    case STATE::CLAIM:
        if (TournamentDataIns->HasSentEndEvent || isSendingEndEvent)
            CheckNewEventThenOpenPrize();
        else
            FetchEndRank();
        break;
    case STATE::OVER: ResetRecordForNewState(false); break;
    case STATE::NONE: break;
    }
    GameE().OnTournamentStateChanged();
}

void TournamentManager::ResetRecordForNewState(bool keepStart)
{
    Note("Set TournamentScore = zero");
    TournamentData& data = *TournamentDataIns;
    data.HasJoinedTournament = false;
    data.NeedClaimTournamentPrize = false;
    data.TournamentScore = 0;
    data.Rank = 1;
    data.TournamentStartDate = keepStart && PlayingEvent ? StartText(*PlayingEvent) : std::string();
    CommonReset();
}

void TournamentManager::CommonReset()
{
    TournamentData& data = *TournamentDataIns;
    data.UserIDs.clear();
    data.TournamentBotDataIns = {};
    data.HasSentEndEvent = false;
    data.OpenMainScreenCount = 0;
    data.ScoreMilestoneIndex = 0;
    SetLocalSavedScore(0);
    SetupDataChanged(true);
}

void TournamentManager::FetchEndRank()
{
    isSendingEndEvent = true;
    sendingEndEventAt = Time::RealElapsed();
    lastEndRankTry = sendingEndEventAt;
    RequestTournamentData([this](bool isSuccess) {
        isSendingEndEvent = false;
        // Only a fetched rank is final: a failed fetch leaves it to the next try.
        if (!isSuccess || state != STATE::CLAIM || !TournamentDataIns)
            return;
        GameE().TrackingEndTournamentRank(PlayerRank(), GetTournamentTrackingId());
        TournamentDataIns->HasSentEndEvent = true;
        SetupDataChanged(true);
        CheckNewEventThenOpenPrize();
    });
}

void TournamentManager::CheckNewEventThenOpenPrize()
{
    if (HasNewEvent())
        SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Tournament, [this] { OpenTournamentCompleteUI(); });
}

void TournamentManager::OnUpdate()
{
    _update -= Time::RealDelta();
    if (_update > 0)
        return;
    _update = 1;
    if (!isLoadedConfig || isCheckingTimeline || isPayingPrize)
        return;
    const DateTime now = Now();
    const double real = Time::RealElapsed();
    if (isCheckedTimeline && IsEventTypeReady()) {
        if (state == STATE::ACTIVE && !PlayingEvent->IsInSchedule(now, false))
            return CheckTimelineEvent_Default();
        if (state == STATE::COUNTDOWN && PlayingEvent->IsInSchedule(now, false))
            return CheckTimelineEvent_Default();
    }
    // An end rank whose fetch failed, or never answered, is asked for again.
    if (state == STATE::CLAIM && TournamentDataIns && !TournamentDataIns->HasSentEndEvent &&
        (!isSendingEndEvent || real - sendingEndEventAt > CallTimeOut) &&
        real - lastEndRankTry > TournamentConfig::TimeToDelayRequestLeaderboard)
        return FetchEndRank();
    // A join that found no group, or whose answer never came, is tried again.
    if (state == STATE::ACTIVE && isCheckedTimeline && !HasJoinedTournament())
        SetupTournament();
    // With nothing running, a new occurrence is noticed when its notice or its start comes.
    if ((state == STATE::OVER || state == STATE::NONE) && isEnable && IsTournamentUnlocked()) {
        const std::shared_ptr<TournamentEvent> current = TimelineConfig.GetEventInTime(now);
        if (current && current->DataId() != lastSeenOccurrence)
            CheckTimelineEvent_Default();
    }
}

// Saving

void TournamentManager::SetupDataChanged(bool isChanged)
{
    isDataChanged = isChanged;
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->IsTournamentDataChanged = isChanged;
    if (isChanged)
        Saves::RequestCheckpoint();
}

void TournamentManager::SaveTournamentData()
{
    if (!isDataChanged || !TournamentDataIns)
        return;
    isDataChanged = false;
    try {
        LiveopsUtils::SaveDataToFile(ToJson(*TournamentDataIns), TournamentConfig::TournamentDataLocal);
    } catch (const std::exception& error) {
        isDataChanged = true;
        Log::Error(LogStrings::Tournament(error.what()));
    }
}

void TournamentManager::OnAppPause(bool paused)
{
    if (!paused || !isDataChanged)
        return;
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->UploadDataToCloudApplicationPause({TournamentConfig::CloudSaveKey});
    // The file itself is written by the checkpoint that the pause makes.
}

void TournamentManager::OnAppQuit()
{
    if (isDataChanged)
        if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
            wrapper->UploadDataToCloudApplicationQuitForEditor({TournamentConfig::CloudSaveKey});
}

// Join

void TournamentManager::SetupTournament()
{
    if (!isEnable || HasJoinedTournament())
        return;
    const double now = Time::RealElapsed();
    if (joiningSince && now - *joiningSince < CallTimeOut)
        return;
    joiningSince = now;
    GameWrapper::SetupTournament(TournamentConfig::TournamentUserIDList, [this](const std::string&) {
        Note("SetupTournament, GetTournamentUserIDList()...");
        GetTournamentUserIDList();
    });
}

void TournamentManager::GetTournamentUserIDList()
{
    GameWrapper::RequestTournament(TournamentConfig::TournamentUserIDList, [this](const std::string& reply) {
        std::vector<std::string> ids;
        for (const UserTournamentData& row : ReadTournamentRows(reply))
            if (!row.Id.empty())
                ids.push_back(row.Id);
        FinishJoin(std::move(ids));
    });
}

void TournamentManager::FinishJoin(std::vector<std::string> userIds)
{
    Note("GetTournamentUserIDList, complete.");
    if (!TournamentDataIns)
        return;
    if (HasJoinedTournament()) {
        Note("TournamentDataIns.HasJoinedTournament!!!");
        return;
    }
    // Without a group the server did not take the player in: stay out, and join at the next evaluation.
    if (userIds.empty() || state != STATE::ACTIVE || !PlayingEvent) {
        Note("The join found no group; it will be tried again.");
        return;
    }
    Note("EventTypeId: " + PlayingEventTypeId());
    TournamentData& data = *TournamentDataIns;
    data.HasJoinedTournament = true;
    data.TournamentScore = 0;
    data.Rank = 1;
    data.TournamentStartDate = StartText(*PlayingEvent);
    data.HasSentEndEvent = false;
    data.OpenMainScreenCount = 0;
    data.ScoreMilestoneIndex = 0;
    data.UserIDs = std::move(userIds);
    SetLocalSavedScore(0);
    CreateBotData();
    Player = {};
    SetupDataFirstTime();
    SetupDataChanged(true);
    isFirstTimeLogin = false;
    HandleCheckValidToAddScore();
    GameE().TrackingTournamentStart();
    GameE().OnTournamentDataChanged();
}

// Points

void TournamentManager::AddTournamentScore(int scoreToAdd, bool isRunAnim)
{
    if (!IsValidToAddScore() || !TournamentDataIns)
        return;
    TournamentData& data = *TournamentDataIns;
    data.TournamentScore = std::max(data.TournamentScore, LocalSavedScore());
    Log::Info("Add Tournament Score: +" + std::to_string(scoreToAdd));
    data.TournamentScore += std::max(scoreToAdd, 0);
    SetLocalSavedScore(data.TournamentScore);
    if (!isRunAnim)
        RecalculateLeaderboardRank();
    IsRunAnimAddScore = isRunAnim;
    PostScoreToTournament(false, {});
    SetupDataChanged(true);
    GameE().OnTournamentDataChanged();
    const Ref<GameCore> core = GameCore::Instance();
    GameE().VirtualCurrencyEarn(GetTournamentTrackingId(), "Tournament_Item", scoreToAdd,
                                core ? core->GetLevelTracking() : 0, -1);
    TrackingProgressTournament();
}

void TournamentManager::PostScoreToTournament(bool force, std::function<void()> callback)
{
    const int score = Score();
    if (!force &&
        !(isEnable && state == STATE::ACTIVE && score != previousTournamentScore && score >= LocalSavedScore())) {
        if (callback)
            callback();
        return;
    }
    // Remembered once the server has it, so that a post that was skipped or failed is sent again.
    GameWrapper::PostScoreToTournament(score, TournamentConfig::TournamentLdb,
                                       std::function<void(bool)>([this, score, callback](bool isSuccess) {
                                           if (isSuccess)
                                               previousTournamentScore = score;
                                           if (callback)
                                               callback();
                                       }));
}

void TournamentManager::PostHighestLevelToTournament(bool force, int level)
{
    if (!force) {
        if (hasPostedHighestLevel || (state != STATE::COUNTDOWN && state != STATE::ACTIVE))
            return;
        if (state != STATE::ACTIVE && (!PlayingEvent || int((PlayingEvent->StartDate - Now()).TotalDays()) >=
                                                            TournamentConfig::TimeToPostScoreBeforeActive + 1))
            return;
    }
    hasPostedHighestLevel = true;
    if (level < 0) {
        const Ref<GameCore> core = GameCore::Instance();
        level = core ? core->GetHighestLevel() : 0;
    }
    GameWrapper::PostScoreToTournament(level, TournamentConfig::TournamentUserIDList, std::function<void()>());
}

bool TournamentManager::IsFirstSession()
{
    const std::string stored = Preferences::GetString(TournamentConfig::FirstSessionDay);
    if (!stored.empty()) {
        const std::optional<DateTime> day = DateTime::Parse(stored);
        if (!day)
            return false;
        if ((Now() - *day).TotalDays() < 1)
            return false;
    }
    Preferences::SetString(TournamentConfig::FirstSessionDay, Time::Today().ToShortDateString());
    return true;
}

// Leaderboard

void TournamentManager::RequestTournamentData(std::function<void(bool isSuccess)> callback)
{
    GameWrapper::RequestTournament(TournamentConfig::TournamentLdb, [this, callback](const std::string& reply) {
        const std::vector<UserTournamentData> rows = ReadTournamentRows(reply);
        const bool isSuccess = !rows.empty() && TournamentDataIns;
        if (isSuccess) {
            std::vector<UserTournamentData> list;
            const std::vector<std::string>& ids = TournamentDataIns->UserIDs;
            for (std::size_t index = 0; index < ids.size(); ++index) {
                const auto found = std::ranges::find(rows, ids[index], &UserTournamentData::Id);
                if (found == rows.end()) {
                    Log::Error(LogStrings::Tournament("Exception: no row for " + ids[index]));
                    if (index == 0)
                        list.insert(list.begin(), Player);
                    continue;
                }
                if (index == 0) {
                    // The server may lag behind points just won: the player's row shows the larger.
                    Player = *found;
                    Player.Brilliance = std::max(Player.Brilliance, TournamentDataIns->TournamentScore);
                    list.insert(list.begin(), Player);
                } else {
                    list.push_back(*found);
                }
            }
            const int free = TournamentConfig::MaxUserNumber - int(list.size());
            for (UserTournamentData& bot : CreateLeaderboardBotData(std::max(free, 0)))
                list.push_back(std::move(bot));
            ListUserTournament = std::move(list);
            SortLeaderboard();
            SetupDataChanged(true);
            GameE().OnTournamentDataChanged();
        }
        if (callback)
            callback(isSuccess);
    });
}

void TournamentManager::CreateBotData()
{
    TournamentBotConfigIns = LoadTournamentBotConfigLocal();
    const std::optional<TournamentPlayerName> local = LoadTournamentBotNameLocal();
    const std::vector<std::string> names = TournamentRanking::CreateBotNames(
        TournamentPlayerNameIns ? TournamentPlayerNameIns->Name : std::vector<std::string>{},
        local ? local->Name : std::vector<std::string>{}, Random());
    TournamentDataIns->TournamentBotDataIns =
        TournamentRanking::CreateBotData(TournamentBotConfigIns.value_or(TournamentBotConfig{}), names,
                                         Port<DecorationUiPort>().GetAvatarCount(), Random());
}

std::optional<TournamentBotConfig> TournamentManager::LoadTournamentBotConfigLocal()
{
    return ReadBuiltIn<TournamentBotConfig>(TournamentConfig::TournamentBotConfigLocal);
}

std::optional<TournamentPlayerName> TournamentManager::LoadTournamentBotNameLocal()
{
    return ReadBuiltIn<TournamentPlayerName>(TournamentConfig::TournamentBotNameLocal);
}

std::vector<UserTournamentData> TournamentManager::CreateLeaderboardBotData(int numBots) const
{
    if (!PlayingEvent || !TournamentDataIns)
        return {};
    const std::optional<int> day = TournamentRanking::BotScoreIndex(PlayingEvent->StartDate, Now());
    if (!day) {
        Log::Error(LogStrings::Tournament("Exception: the bots have no score before the start"));
        return {};
    }
    return TournamentRanking::CreateLeaderboardBotData(TournamentDataIns->TournamentBotDataIns, numBots, *day);
}

void TournamentManager::SetupDataFirstTime()
{
    if (TournamentDataIns->UserIDs.empty())
        return;
    Player.Id = TournamentDataIns->UserIDs.front();
    std::vector<UserTournamentData> rows{Player};
    for (UserTournamentData& bot : CreateLeaderboardBotData(TournamentConfig::MaxUserNumber - 1))
        rows.push_back(std::move(bot));
    ListUserTournament = std::move(rows);
    SortLeaderboard();
    SetupDataChanged(true);
    GameE().OnTournamentDataChanged();
}

void TournamentManager::SortLeaderboard()
{
    if (!TournamentDataIns || TournamentDataIns->UserIDs.empty())
        return;
    const std::string& playerId = TournamentDataIns->UserIDs.front();
    if (const std::optional<int> rank = TournamentRanking::SortLeaderboard(ListUserTournament, playerId)) {
        Player.Rank = *rank;
        TournamentDataIns->Rank = *rank;
    }
}

void TournamentManager::RecalculateLeaderboardRank()
{
    if (ListUserTournament.empty() || !TournamentDataIns || TournamentDataIns->UserIDs.empty())
        return;
    const auto found =
        std::ranges::find(ListUserTournament, TournamentDataIns->UserIDs.front(), &UserTournamentData::Id);
    if (found == ListUserTournament.end()) {
        Log::Error(LogStrings::Tournament("Exception: the player has no row"));
        return;
    }
    found->Brilliance = TournamentDataIns->TournamentScore;
    Player = *found;
    SortLeaderboard();
    SetupDataChanged(true);
    GameE().OnTournamentDataChanged();
}

void TournamentManager::TrackingProgressTournament()
{
    TournamentData& data = *TournamentDataIns;
    if (data.TournamentScore < TournamentRanking::GetScoreMilestone(data.ScoreMilestoneIndex))
        return;
    ++data.ScoreMilestoneIndex;
    SetupDataChanged(true);
    GameE().TrackingProgressTournament(data.TournamentScore, GetTournamentTrackingId());
}

// Buttons and the prize

void TournamentManager::OnTournamentButtonPressed()
{
    Sound().PlaySfxButton();
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    switch (state) {
    case STATE::COUNTDOWN: UIWrapper::OpenPopupTournamentTutorial(true, false); break;
    case STATE::ACTIVE: UIWrapper::OpenTournamentMainScreen(true, true, {}); break;
    case STATE::CLAIM: OpenTournamentCompleteUI(); break;
    case STATE::OVER: UIWrapper::OpenPopupTournamentTutorial(false, false); break;
    case STATE::NONE: break;
    }
}

void TournamentManager::OpenTournamentCompleteUI()
{
    Sound().PlaySfxButton();
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    if (TournamentDataIns && TournamentDataIns->NeedClaimTournamentPrize && state == STATE::CLAIM)
        StartRoutine(WaitEndRankThenOpenPrize());
}

Routine TournamentManager::WaitEndRankThenOpenPrize()
{
    co_await WaitUntil{[this] { return !TournamentDataIns || TournamentDataIns->HasSentEndEvent; }};
    if (TournamentDataIns && TournamentDataIns->NeedClaimTournamentPrize && state == STATE::CLAIM)
        UIWrapper::OpenUI(UIType::UITournamentComplete);
}

void TournamentManager::AutoClaimReward()
{
    StartRoutine(AutoClaimRewardRoutine());
}

Routine TournamentManager::AutoClaimRewardRoutine()
{
    co_await WaitUntil{[this] { return isCheckedTimeline; }};
    if (state != STATE::CLAIM)
        co_return;
    co_await WaitUntil{[this] { return !TournamentDataIns || TournamentDataIns->HasSentEndEvent; }};
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Tournament, [this] { OpenTournamentCompleteUI(); });
}

bool TournamentManager::ClaimPrize(int& coins, Action& pay)
{
    if (isPayingPrize || !TournamentDataIns || !TournamentDataIns->NeedClaimTournamentPrize || state != STATE::CLAIM)
        return false;
    isPayingPrize = true;
    coins = GetPlayerReward();
    const std::string from = GetTournamentTrackingId();
    // The settled record goes with the coins: whichever checkpoint holds one holds the other.
    pay = Owe([this, coins, from] {
        if (coins > 0)
            AddCoins(coins, from);
        Note("Reset: ResetTournament()...");
        TournamentDataIns = TournamentData{};
        SetLocalSavedScore(0);
        SetupDataChanged(true);
        isPayingPrize = false;
    });
    // Nothing else may pay it again while the coins fly.
    state = STATE::NONE;
    return true;
}

void TournamentManager::ResetTournament()
{
    state = STATE::NONE;
    if (TournamentDataIns && TournamentDataIns->HasJoinedTournament) {
        Note("Reset: ResetTournament()...");
        TournamentDataIns = TournamentData{};
        SetLocalSavedScore(0);
        SetupDataChanged(true);
    }
    PostScoreToTournament(true, {});
    isCheckedTimeline = false;
    lastSeenOccurrence.clear();
    GameWrapper::ResetTournament(TournamentConfig::TournamentUserIDList,
                                 [this](const std::string&) { CheckTimelineEvent_Default(); });
    // Should the answer never come, the watch notices the next occurrence by itself.
}

void TournamentManager::SetupTutorial()
{
    if (Preferences::GetInt(TournamentConfig::IsDoneShowTutorialKey) > 0)
        return;
    LoadTournamentConfigCloud();
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Tournament,
                                                  [] { UIWrapper::OpenPopupTournamentTutorial(false, true); });
}

void TournamentManager::TrackingOpenTournamentScreen()
{
    if (!TournamentDataIns)
        return;
    ++TournamentDataIns->OpenMainScreenCount;
    SetupDataChanged(true);
    GameE().TrackingOpenTournamentScreen(TournamentDataIns->OpenMainScreenCount, GetTournamentTrackingId());
}

} // namespace quorvel
