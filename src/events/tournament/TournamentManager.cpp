/*
 * Decides which occurrence of the tournament applies and drives the state from it. Loaded
 * configuration, remote config, level events and a check made once a second ask for an evaluation;
 * CheckTimelineInner then picks the occurrence, waits for its pictures and calls SetState, whose
 * entry steps join the player, fetch the final rank or clear the record. The start date saved in
 * the record ties the player to an occurrence across restarts, so it is tried before the current
 * time. Changes pass through SetupDataChanged, which leads to the file at the next checkpoint and
 * to the cloud at the next pause.
 */
#include "events/tournament/TournamentManager.h"

#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "events/schedule/EventRecord.h"
#include "events/tournament/TournamentConfig.h"
#include "events/tournament/TournamentRanking.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/play/LevelStatistic.h"
#include "theme/Sprites.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "utils/dates/DateTimeUtils.h"
#include "utils/files/LiveopsUtils.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogStrings.h"
#include "utils/timeline/ScheduleCache.h"

namespace quorvel {

void TournamentManager::Note(const std::string& line)
{
    Log::Info(LogStrings::Tournament(line));
}

// The record stores this text as TournamentStartDate and CheckTimelineInner parses it back, so the
// writer and the parser must keep the same format.
std::string TournamentManager::StartText(const TournamentEvent& event)
{
    return CustomUtils::DateTimeUtils::yyyymmddhhmmss(event.StartDate, true);
}

// Creation and start

void TournamentManager::OnRegistered()
{
    using enum TournamentAsset;
    _downloadManager = std::make_unique<FeatureDownloadManager<TournamentAsset>>(
        Ref<Component>(this), TournamentConfig::ImagesCachePath,
        std::vector{banner, icon, item, tutorial_1, tutorial_2, tutorial_3}, std::nullopt, [](bool isStart) {
            // The entrance screen may be absent when a download starts or stops; its stopwatch is
            // then left alone.
            if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
                entrance->CheckStopwatchAsset(isStart, UILoadingType::ASSET_TOUR);
        });
    RegisterConfigLoader(*this, "TournamentManager", [this](bool) { LoadTournamentConfigCloud(); });
    RegisterCloudSavePart(*this, TournamentConfig::CloudSaveKey,
                          EventRecordCloudPart(TournamentDataIns, [this] { SetupDataChanged(true); }));
    // The record joins every checkpoint after a change, so that a prize and its settled mark are saved together.
    Saves::AddStep(*this, [this] { SaveTournamentData(); });
}

void TournamentManager::OnStart()
{
    GameE().OnUserGotoActionPhases.Add(*this, [this] {
        // Points still waiting for their animation are settled before the new level decides
        // whether it counts.
        SettleScoreAnim();
        HandleCheckValidToAddScore();
    });
    GameE().GameStart.Add(*this, [this](int) {
        SettleScoreAnim();
        HandleCheckValidToAddScore();
    });
    GameE().GameOver.Add(*this, &TournamentManager::HandleCheckTournamentFirstTrigger);
    GameE().BackendUpdateDataCloud.Add(*this, [this] { CheckTimelineEvent_Default(); });
    ServiceE().OnRemoteConfigFetched.Add(*this, &TournamentManager::HandleFetchedRemoteConfigDone);
    // With nothing running, the schedule is looked at again whenever the home screen shows.
    GameE().OnUserBackToMainMenu.Add(*this, [this] {
        SettleScoreAnim();
        if (state == STATE::OVER || state == STATE::NONE || (state == STATE::ACTIVE && !HasJoinedTournament()))
            CheckTimelineEvent_Default();
    });
    if (UIWrapper::IsNoInternet()) {
        // Offline, a fetch of the remote config may not come, so the value that the last one left
        // in the preferences decides.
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
    // With the constant at 19, either a highest level of 19 or more, or a highest finished level
    // of 18 or more, opens the tournament. Finishing 18 is therefore enough, even before level 19
    // is recorded as reached.
    return core->GetHighestLevel() > TournamentConfig::LevelUnlockTournament - 1 ||
           core->GetHighestFinishedLevel() > TournamentConfig::LevelUnlockTournament - 2;
}

bool TournamentManager::IsRemoteEnable()
{
    // Setting bit 2 makes 1 and 3 equal: 1|2 and 3|2 are both 3, so they enable. A stored 0 or 2
    // gives 2 and disables.
    return (Preferences::GetInt(TournamentConfig::RemoteConfigEnableTournamentKey) | 2) == 3;
}

bool TournamentManager::IsEventTypeReady() const
{
    return PlayingEvent && PlayingEvent->IsEventTypeReady() && PlayingEvent->EventType->Enable;
}

// Countdown, active and claim can show the button, provided that the configuration is loaded and
// the pictures are there.
bool TournamentManager::IsEnableTournamentButton() const
{
    return isEnable && !isLoadConfigError && isLoadedConfig && state != STATE::NONE && state != STATE::OVER &&
           IsEventTypeReady() && IsAssetsReady();
}

bool TournamentManager::IsAssetsReady() const
{
    return PlayingEvent && _downloadManager && _downloadManager->IsAssetReady(PlayingEventTypeId());
}

bool TournamentManager::IsValidToAddScore() const
{
    const Ref<GameCore> core = GameCore::Instance();
    // HasStartedToAddScore is worked out as a level starts, so an occurrence that becomes active
    // in the middle of a level does not by itself make that level count. The state is tested again
    // because the occurrence can also end during the level.
    return HasStartedToAddScore && state == STATE::ACTIVE && !(core && core->IsReplayLevel());
}

bool TournamentManager::ShouldShowTutorial() const
{
    // The button may show during the countdown, but the tutorial waits until that is over.
    return Preferences::GetInt(TournamentConfig::IsDoneShowTutorialKey) <= 0 && IsTournamentUnlocked() &&
           IsEnableTournamentButton() && state != STATE::COUNTDOWN;
}

bool TournamentManager::CanPushNotif(DateTime date) const
{
    if (!isLoadedConfig || !IsTournamentUnlocked() || !isEnable)
        return false;
    // A schedule that throws counts as having no start on that date, so the notification is
    // skipped and the caller goes on.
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
    // Zero also stands for having no occurrence, so a caller that must tell the two apart has to
    // look at PlayingEvent.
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
    // A picture can be missing even when the set is reported ready, so an empty sprite also falls
    // through to the drawings below.
    if (IsAssetsReady()) {
        if (Sprite picture = _downloadManager->GetSprite(PlayingEventTypeId(), asset))
            return picture;
    }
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

// Asking has an effect: a true answer uses up the slot. After true at second 100, calls up to and
// including 110 get false, and the next true restarts the wait. Call it only when a request will
// follow.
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
    // Once loading has succeeded, later calls do nothing, so a record already in use is not
    // replaced by the one in the file.
    if (isLoadedConfig)
        return;
    std::optional<std::string> schedule;
    std::optional<std::string> types;
    std::optional<std::string> names;
    // The three texts are checked in order and the first failure skips the rest. Schedule and
    // types are applied only when all three are there, so the timeline is not built from half a
    // configuration.
    if (TimelineConfigV2::LoadScheduleText(TitleTextFromLogin("all_feature_timeline"), schedule) &&
        LoadConfigUtils::CheckCloudConfig(TitleTextFromLogin(TournamentConfig::BackendConfigKey),
                                          TournamentConfig::TournamentConfigCachePath, types) &&
        LoadConfigUtils::CheckCloudConfig_useBinaryFormatter(
            TitleTextFromLogin(TournamentConfig::TournamentPlayerNameCloudKey), TournamentConfig::PlayerNameCachePath,
            names)) {
        Note(std::string(TournamentConfig::BackendConfigKey) + ": " + *types);
        TimelineConfig.FromJson(*schedule, {*types});
        if (Result<TournamentPlayerName> parsed = FromJson<TournamentPlayerName>(*names))
            TournamentPlayerNameIns = *std::move(parsed);
    }
    // The player names serve as the sign of success: they are parsed last, so without them either
    // a text was missing or the names did not parse.
    if (!TournamentPlayerNameIns) {
        isLoadConfigError = true;
        return;
    }
    TournamentDataIns = LoadEventRecord<TournamentData>(TournamentConfig::TournamentDataLocal);
    if (!TournamentDataIns) {
        Note("EmptyData, Create new TournamentData()...");
        TournamentDataIns = TournamentData{};
    }
    // Set before the evaluation is asked for, because CheckTimelineInner returns at once while it
    // is false.
    isLoadedConfig = true;
    CheckTimelineEvent_Default(GameE().TournamentLoaded.Snapshot());
}

void TournamentManager::HandleFetchedRemoteConfigDone()
{
    const std::int64_t value = ServiceE().FBGetRemoteConfigData(TournamentConfig::RemoteConfigKey).LongValue;
    // Must be stored before IsRemoteEnable, which reads the preference and not this value.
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
    // Catches the moment of unlocking: level 18 ends while the highest level is still 19 or less.
    // Replaying 18 later, with a highest level of 30, asks for nothing.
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
    scheduleCheck.Request(std::move(afterCheckTimeline));
}

// Runs through scheduleCheck and expects the configuration and the record. While a prize is being
// paid it does nothing, so the record cannot be reset or rejoined under the claim.
Routine TournamentManager::CheckTimelineInner()
{
    if (!isLoadedConfig || !TournamentDataIns || isPayingPrize)
        co_return;
    if (!IsTournamentUnlocked()) {
        state = STATE::NONE;
        co_return;
    }
    // Stays false when the tournament is disabled or the pictures are not ready. OnUpdate reads it
    // to retry the download once online and to hold back the checks that need a finished
    // evaluation.
    isCheckedTimeline = false;
    if (!isEnable)
        co_return;

    const DateTime now = Now();
    bool isContinuing = false;
    std::shared_ptr<TournamentEvent> chosen;
    DateTime savedStart;
    // The occurrence that the player was in goes first, even when another is current by now, so
    // that its prize is still offered before the record moves on.
    if (CustomUtils::DateTimeUtils::CanParse_yyyymmddhhmmss(TournamentDataIns->TournamentStartDate, savedStart) &&
        TimelineConfig.IsAnyEventInTime(savedStart, chosen)) {
        isContinuing = true;
    } else if (!TimelineConfig.IsAnyEventInTime(now, chosen)) {
        lastSeenOccurrence.clear();
        SetState(STATE::OVER);
        chosen = nullptr;
    }

    if (chosen) {
        // Set before the download, because IsAssetsReady looks the pictures up by the type of
        // PlayingEvent.
        PlayingEvent = chosen;
        lastSeenOccurrence = chosen->DataId();
        co_await _downloadManager->StartDownload(*PlayingEvent->EventType, true, 0, nullptr, false, 0);
        if (!IsAssetsReady())
            co_return;
        if (isContinuing) {
            // Must come before the flag below is read: it is what turns a joined occurrence that
            // has ended into one with a prize to claim.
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
                    // SetState does nothing when the state is already OVER, and the record would
                    // keep its old start date. The evaluation below would then find the same ended
                    // occurrence again and call itself without end, so in that case the record is
                    // cleared here.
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
    // A player who did not join gets no claim, and a flag already set is not set and saved again.
    if (HasJoinedTournament() && !TournamentDataIns->NeedClaimTournamentPrize && PlayingEvent &&
        !PlayingEvent->IsInSchedule(Now(), true)) {
        TournamentDataIns->NeedClaimTournamentPrize = true;
        SetupDataChanged(true);
    }
}

void TournamentManager::SetState(STATE newState)
{
    Note("SetState: " + std::string(EnumName(newState)));
    // Entering the current state again runs no entry step and sends no event. Code that needs such
    // a step repeated, like the join after an evaluation, calls it directly.
    if (newState == state)
        return;
    // Assigned before the entry steps, since they can lead to code that reads it: the reply in
    // FetchEndRank drops its result unless the state is CLAIM.
    state = newState;
    switch (newState) {
    // Keeps the start date, so the next evaluation continues this occurrence and can go from
    // countdown to active.
    case STATE::COUNTDOWN: ResetRecordForNewState(true); break;
    case STATE::ACTIVE:
        if (!HasJoinedTournament()) {
            Note("TournamentDataIns.HasJoinedTournament == false, SetupTournament()...");
            SetupTournament();
        } else if (isFirstTimeLogin) {
            // A player who joined in an earlier run has a record but no rows yet, so the first
            // entry fetches them.
            isFirstTimeLogin = false;
            RequestTournamentData({});
        }
        break;
    case STATE::CLAIM:
        // With the final rank already reported, or its request still under way, no second request
        // is made here.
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

// Empties the record for the next occurrence. With keepStart it is bound to PlayingEvent by its
// start date; without it the date is cleared and the next evaluation goes by the current time.
// Rank returns to 1, the same value that PlayerRank() gives without a record.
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
    // The score in the preferences is kept apart from the record, so it has to be cleared along
    // with it.
    SetLocalSavedScore(0);
    SetupDataChanged(true);
}

void TournamentManager::FetchEndRank()
{
    isSendingEndEvent = true;
    sendingEndEventAt = Time::RealElapsed();
    // The two times serve different waits in OnUpdate. For a request made at second 100, a failed
    // reply allows another after 110, while one that stays unanswered blocks until after 130.
    lastEndRankTry = sendingEndEventAt;
    RequestTournamentData([this](bool isSuccess) {
        // Cleared before the checks, so a failed reply also opens the way for the retry.
        // RequestTournamentData has sorted the rows by now, so the rank reported below is the
        // fresh one.
        isSendingEndEvent = false;
        // Only a fetched rank is final: a failed fetch leaves it to the next try.
        if (!isSuccess || state != STATE::CLAIM || !TournamentDataIns)
            return;
        GameE().TrackingEndTournamentRank(PlayerRank(), GetTournamentTrackingId());
        // Saved with the record, so after a restart the claim goes straight to the prize and the
        // end rank is not reported twice.
        TournamentDataIns->HasSentEndEvent = true;
        SetupDataChanged(true);
        CheckNewEventThenOpenPrize();
    });
}

void TournamentManager::CheckNewEventThenOpenPrize()
{
    // The prize screen is queued only while the schedule has an occurrence for the current time,
    // and it waits its turn in the sequence of screens.
    if (HasNewEvent())
        SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Tournament, [this] { OpenTournamentCompleteUI(); });
}

void TournamentManager::OnUpdate()
{
    // Runs on each frame, ahead of the one-second gate. It applies when an occurrence was chosen
    // but its pictures did not arrive.
    scheduleCheck.RetryWhenOnline(isLoadedConfig && PlayingEvent && !isCheckedTimeline && !IsAssetsReady());
    _update -= Time::RealDelta();
    if (_update > 0)
        return;
    _update = 1;
    // While an evaluation or a payment is under way the state may be about to change, so nothing
    // below acts on it.
    if (!isLoadedConfig || scheduleCheck.IsRunning() || isPayingPrize)
        return;
    const DateTime now = Now();
    const double real = Time::RealElapsed();
    // The clock passing the end or the start changes no state by itself; these two checks ask for
    // the evaluation that does.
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
    // Points that the server has not taken, won while it was away or before a restart, are sent again.
    if (state == STATE::ACTIVE && HasJoinedTournament() && Score() != previousTournamentScore &&
        real - lastPostTry > TournamentConfig::TimeToDelayRequestLeaderboard) {
        // Noted before the call, so a post that fails or stays unanswered still waits ten seconds
        // before the next one.
        lastPostTry = real;
        PostScoreToTournament(false, {});
    }
    // With nothing running, a new occurrence is noticed when its notice or its start comes.
    if ((state == STATE::OVER || state == STATE::NONE) && isEnable && IsTournamentUnlocked()) {
        const std::shared_ptr<TournamentEvent> current = TimelineConfig.GetEventInTime(now);
        // Without this comparison, an occurrence that was looked at but left the state at OVER or
        // NONE would be evaluated again each second. The id is cleared when nothing is on, so the
        // next occurrence counts as new.
        if (current && current->DataId() != lastSeenOccurrence)
            CheckTimelineEvent_Default();
    }
}

// Saving

void TournamentManager::SetupDataChanged(bool isChanged)
{
    isDataChanged = isChanged;
    // Two marks, because the file and the cloud are written at different times. Passing false
    // clears the one for the file but leaves a pending upload in place.
    isCloudDataChanged = isCloudDataChanged || isChanged;
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->IsTournamentDataChanged = isChanged;
    if (isChanged)
        Saves::RequestCheckpoint();
}

void TournamentManager::SaveTournamentData()
{
    if (!isDataChanged || !TournamentDataIns)
        return;
    // Lowered before writing and raised again if the write throws, so the next checkpoint tries
    // once more.
    isDataChanged = false;
    try {
        LiveopsUtils::SaveDataToFile(ToJson(*TournamentDataIns), TournamentConfig::TournamentDataLocal);
    } catch (const std::exception& error) {
        isDataChanged = true;
        Log::Error(LogStrings::Tournament(error.what()));
    }
}

// The order of the test matters: on resume the first half already returns, so the exchange does
// not run and the mark for the cloud survives until the next pause.
void TournamentManager::OnAppPause(bool paused)
{
    // The file itself is written by every checkpoint, the pause's among them; the cloud gets what changed since
    // the last pause.
    if (!paused || !std::exchange(isCloudDataChanged, false))
        return;
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->UploadDataToCloudApplicationPause({TournamentConfig::CloudSaveKey});
}

void TournamentManager::OnAppQuit()
{
    // Covers changes made since the last pause; with none, the quit uploads nothing.
    if (isCloudDataChanged)
        if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
            wrapper->UploadDataToCloudApplicationQuitForEditor({TournamentConfig::CloudSaveKey});
}

} // namespace quorvel
