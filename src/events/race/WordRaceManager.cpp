/*
 * Keeps the word race's schedule, state and saved record in step. Once the configuration is
 * loaded, a schedule check takes the event named by the record, or else the one running now, waits
 * for its pictures and sets the state, which in turn rewrites the record and tells the listeners.
 * The frame update drives whatever depends on time: the join time-out, the regular requests for
 * racers, and new checks when an event starts or ends. Changes to the record only mark it as
 * changed; the local file is written by a later save, and the cloud upload has a flag of its own.
 */
#include "events/race/WordRaceManager.h"

#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "events/race/WordRaceConfig.h"
#include "events/race/WordRaceRules.h"
#include "events/race/WordRaceShortcuts.h"
#include "events/schedule/EventRecord.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/RemoteConfig.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/LevelStatistic.h"
#include "game/profile/UserProfile.h"
#include "theme/Sprites.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "utils/files/LiveopsUtils.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogStrings.h"
#include "utils/math/FreshGenerator.h"
#include "utils/prefs/PlayerPref.h"
#include "utils/timeline/ScheduleCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace quorvel {

using CustomUtils::TimelineConfigV2::ReadDate;
using CustomUtils::TimelineConfigV2::WriteDate;

void WordRaceManager::OnRegistered()
{
    std::vector<WordRaceAsset> all;
    for (int asset = 0; asset < WordRaceAssetCount; ++asset)
        all.push_back(WordRaceAsset(asset));
    _downloadManager = std::make_unique<FeatureDownloadManager<WordRaceAsset>>(
        Ref<Component>(this), WordRaceConfig::ImagesCachePath, std::move(all), std::nullopt, [](bool isStart) {
            if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
                entrance->CheckStopwatchAsset(isStart, UILoadingType::ASSET_WORDRACE);
        });
    RegisterConfigLoader(*this, "WordRaceManager", [this](bool isLoginSuccess) { LoadConfigCloud(isLoginSuccess); });
    // The first callback marks the record as changed, so the next save also writes it to the local
    // file.
    RegisterCloudSavePart(*this, "WordRaceData",
                          EventRecordCloudPart(
                              WordRaceDataIns, [this] { SetupDataChanged(true); },
                              [](const std::string& why) {
                                  Log::Warning(LogStrings::WordRace("The cloud's race does not read: " + why));
                              }));
    Saves::AddStep(*this, [this] { SaveWordRaceData(); });
}

void WordRaceManager::OnStart()
{
    const auto postActive = [this] { PostScoreToWordRaceActiveUsersLeaderboard(false, -1, {}); };
    GameE().OnUserGotoActionPhases.Add(*this, postActive);
    GameE().GameStart.Add(*this, [postActive](int) { postActive(); });
    GameE().GameOver.Add(*this, &WordRaceManager::OnGameOver);
    GameE().BackendUpdateDataCloud.Add(*this, [this] { CheckTimeline(); });
    GameE().OnCloudDataChecked.Add(*this, [this] { CheckTimeline(); });
    ServiceE().OnRemoteConfigFetched.Add(*this, &WordRaceManager::OnRemoteConfigFetched);
    // A game left on the home screen meets the next occurrence there.
    GameE().OnUserBackToMainMenu.Add(*this, [this] {
        if (state == STATE::NONE || state == STATE::OVER)
            CheckTimeline();
    });
    // Without a connection the switch comes from the value that the last fetch stored in the
    // preferences.
    if (!IsOnline()) {
        isEnable = IsRemoteEnable();
        CheckTimeline();
    }
}

void WordRaceManager::OnDestroyed()
{
    // A duplicate of the singleton leaves before saving, so its own record cannot replace the file
    // of the real one.
    if (IsDuplicate())
        return;
    SaveWordRaceData();
}

void WordRaceManager::OnAppPause(bool paused)
{
    if (!paused)
        return;
    const Ref<GameWrapper> wrapper = GameWrapper::Instance();
    // Either flag is enough for an upload: a local save clears `isDataChanged` but leaves the
    // wrapper's flag set. The save below must come after this test for the same reason.
    if (wrapper && (isDataChanged || wrapper->IsWordRaceDataChanged))
        wrapper->UploadDataToCloudApplicationPause({"WordRaceData"});
    SaveWordRaceData();
}

void WordRaceManager::OnAppQuit()
{
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->UploadDataToCloudApplicationQuitForEditor({"WordRaceData"});
    SaveWordRaceData();
}

bool WordRaceManager::IsOnline() const
{
    return !UIWrapper::IsNoInternet();
}

DateTime WordRaceManager::Now() const
{
    return Time::Now();
}

void WordRaceManager::OnRemoteConfigFetched()
{
    const std::int64_t value = RemoteValue(WordRaceConfig::RemoteConfigKey).LongValue;
    // Stored so that a later start without a connection can still decide whether the race is on.
    Preferences::SetInt(WordRaceConfig::RemoteConfigEnableKey, int(value));
    isEnable = IsRemoteEnable();
    // Only 3 and 2 name an experiment group. A value of 1 also switches the race on, but sets no
    // user property.
    if (value == 3)
        ServiceE().SetUserProperty(GameSettings::UserProperty_Experiment_Id, "word_race_enabled");
    else if (value == 2)
        ServiceE().SetUserProperty(GameSettings::UserProperty_Experiment_Id, "word_race_control");
    CheckTimeline([] { GameE().OnWordRaceDataChanged(); });
}

bool WordRaceManager::IsRemoteEnable() const
{
    // Setting the second bit first makes 1 and 3 both count as on: 1 | 2 = 3 and 3 | 2 = 3. Values
    // 0 and 2 both give 2, which is off.
    return (Preferences::GetInt(WordRaceConfig::RemoteConfigEnableKey) | 2) == 3;
}

bool WordRaceManager::IsEventUnlocked() const
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    if (!profile)
        return false;
    // Either test unlocks the event. The second one holds from a highest finished level of 19, the
    // level `OnGameOver` watches for.
    return profile->HighestLevel() >= WordRaceConfig::LevelUnlock || profile->HighestFinishedLevel() > 18;
}

bool WordRaceManager::CanPostScoreToActiveUsersLeaderboard() const
{
    return state == STATE::COUNTDOWN || state == STATE::ACTIVE || state == STATE::CLAIM;
}

bool WordRaceManager::IsEventTypeReady() const
{
    return PlayingEvent && PlayingEvent->IsEventTypeReady();
}

int WordRaceManager::LevelGoal()
{
    const Ref<WordRaceManager> manager = Instance();
    // A goal of 0 or less counts as not set, so callers can rely on a positive goal from the event
    // type or get the default.
    if (manager && manager->IsEventTypeReady() && manager->PlayingEvent->EventType->LevelGoal > 0)
        return manager->PlayingEvent->EventType->LevelGoal;
    return WordRaceConfig::DefaultLevelGoal;
}

std::shared_ptr<WordRaceEventType> WordRaceManager::PlayingEventType() const
{
    return PlayingEvent ? PlayingEvent->EventType : nullptr;
}

std::string WordRaceManager::PlayingEventTypeId() const
{
    return PlayingEvent ? PlayingEvent->EventId : std::string();
}

bool WordRaceManager::IsEventEnded() const
{
    // Having no playing event counts as ended.
    return !PlayingEvent || PlayingEvent->IsEnded(Now());
}

std::string WordRaceManager::PlayingEventStartText() const
{
    return PlayingEvent ? WriteDate(PlayingEvent->StartDate) : std::string();
}

std::string WordRaceManager::GetTitle() const
{
    return IsEventTypeReady() ? PlayingEvent->EventType->Title : std::string();
}

bool WordRaceManager::IsAssetsReady() const
{
    return PlayingEvent && _downloadManager && _downloadManager->IsAssetReady(PlayingEvent->EventTypeId());
}

Sprite WordRaceManager::GetSprite(WordRaceAsset asset, std::optional<Insets> border) const
{
    if (IsAssetsReady()) {
        // A single picture can still be missing here; the drawing below then takes its place.
        if (Sprite picture = _downloadManager->GetSprite(PlayingEvent->EventTypeId(), asset, border))
            return picture;
    }
    using enum WordRaceAsset;
    // Every kind is listed and there is no default label, so a compiler can point out a kind added
    // later. The rail and the boards have no drawing, and callers get an empty sprite for them.
    switch (asset) {
    case train_me:
    case train_other: return theme::Emoji::Train();
    case finish_flag_9_slice: return theme::Emoji::RaceFlag();
    case racing_icon:
    case tutorial_1: return theme::Emoji::Train();
    case tutorial_2: return theme::Emoji::RaceFlag();
    case tutorial_3:
    case banner_finish_gift: return theme::Emoji::Trophy();
    case banner_finish_no_gift: return theme::Emoji::RaceFlag();
    case loop_rail:
    case racing_board:
    case racing_board_inner:
    case racing_board_bottom: return {};
    }
    return {};
}

void WordRaceManager::SetHasTriggerNewEvent(bool value)
{
    if (!WordRaceDataIns)
        return;
    WordRaceDataIns->HasTriggerNewEvent = value;
    SetupDataChanged(true);
}

const UserWordRaceData& WordRaceManager::Player()
{
    // The score is copied from the record on each call, so `_player` read directly may hold an old
    // one. The result refers to the member, and a later call changes what an earlier caller sees.
    _player.Brilliance = WordRaceDataIns ? WordRaceDataIns->Score : 0;
    return _player;
}

namespace {

/// Stored as 1 or 0, as the toggles' flags are: only a positive number reads as done.
CustomUtils::PlayerPrefBool ClaimTutorial()
{
    return CustomUtils::PlayerPrefBool(std::string(WordRaceConfig::ClaimTutorialKey));
}

} // namespace

bool WordRaceManager::IsDoneClaimTutorial() const
{
    return ClaimTutorial().PrefValue();
}

void WordRaceManager::SetDoneClaimTutorial(bool done)
{
    ClaimTutorial().SetPrefValue(done);
}

void WordRaceManager::ResetPreferenceKeys()
{
    Preferences::DeleteKey(WordRaceConfig::ClaimTutorialKey);
}

// The configuration.

void WordRaceManager::LoadConfigCloud(bool isLoginSuccess)
{
    // After the first completed load, further logins change nothing here.
    if (isLoadedConfig)
        return;
    using namespace CustomUtils;
    std::optional<std::string> schedule;
    if (TimelineConfigV2::LoadScheduleText(isLoginSuccess ? TitleTextFromLogin("all_feature_timeline") : std::nullopt,
                                           schedule)) {
        std::optional<std::string> types;
        LoadConfigUtils::CheckCloudConfig(isLoginSuccess ? TitleTextFromLogin(WordRaceConfig::GetConfigBackendKey())
                                                         : std::nullopt,
                                          WordRaceConfig::ConfigCacheJsonPath2, types);
        try {
            TimelineConfig.FromJson(*schedule, types ? std::vector{*types} : std::vector<std::string>{});
        } catch (const std::exception& error) {
            // A prize that does not read drops the whole text of types: no race is ready until a sound one comes.
            Log::Error(LogStrings::WordRace(std::string("The race's types do not read: ") + error.what()));
            // A throw may leave the configuration partly filled, so it is replaced before the
            // schedule is read alone. The schedule itself is still needed to tell when events
            // start.
            TimelineConfig = {};
            TimelineConfig.FromJson(*schedule, {});
        }
    }
    // A missing or unreadable record becomes a fresh one, so there is a record from here on.
    WordRaceDataIns = LoadEventRecord<WordRaceData>(WordRaceConfig::WordRaceDataLocal, [](const std::string& why) {
                          Log::Warning(LogStrings::WordRace("The saved race does not read: " + why));
                      }).value_or(WordRaceData{});
    const Ref<WordRaceManager> self(this);
    // The callback may run after the manager is gone, so it tests its `Ref` first.
    // `isLoadedConfig` has to be set before the check is asked for, because `InnerCheckTimeline`
    // returns at once without it.
    const auto finish = [self] {
        if (!self)
            return;
        self->isLoadedConfig = true;
        self->CheckTimeline(GameE().OnWordRaceLoaded.Snapshot());
    };
    // For a joined race the racers are requested first, and the first schedule check follows from
    // that request's callback. Otherwise nothing has to be fetched and the check starts directly.
    if (WordRaceDataIns->HasJoinedRace)
        RequestWordRaceData(false, finish, false);
    else
        finish();
}

void WordRaceManager::OnGameOver(const LevelStatistic& statistic)
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    // Level 19 is where the event can unlock, so the schedule is looked at right after that game
    // instead of at the next return to the menu. Players already past the unlock level do not need
    // it.
    if (statistic.Level == 19 && profile && profile->HighestLevel() <= WordRaceConfig::LevelUnlock)
        CheckTimeline();
}

bool WordRaceManager::CanPushNotif(DateTime date) const
{
    // A failure while looking through the schedule is logged and means no notification, so the
    // caller never sees the exception.
    try {
        if (!isLoadedConfig || !IsEventUnlocked() || !isEnable)
            return false;
        return TimelineConfig.IsStartDateOfAnyEvent(date);
    } catch (const std::exception& error) {
        Log::Error(LogStrings::WordRace(std::string("CanPushNotif: ") + error.what()));
        return false;
    }
}

// The schedule.

void WordRaceManager::CheckTimeline(Action afterAction)
{
    scheduleCheck.Request(std::move(afterAction));
}

// The event named by the record goes before the one running now, so a race the player is in gets
// finished before a new event is taken. `isCheckedTimeline` is false from the start of the work to
// its end. When pictures are missing the check returns early and leaves it so, which hides the
// button, stops most of the frame update and lets `OnUpdate` ask for a retry.
Routine WordRaceManager::InnerCheckTimeline()
{
    if (!isLoadedConfig)
        co_return;
    if (!IsEventUnlocked()) {
        // Assigned directly, not through `SetState`: the record stays as it is and no listener is
        // told.
        state = STATE::NONE;
        co_return;
    }
    isCheckedTimeline = false;
    if (!isEnable)
        co_return;
    // Taken before the downloads, so the tests below use the moment the check began. If an event
    // starts or ends meanwhile, the one-second tick in `OnUpdate` asks for another check.
    const DateTime now = Now();
    std::shared_ptr<WordRaceEvent> continuing;
    if (WordRaceDataIns) {
        // A start date that does not read leaves `continuing` empty, and the check goes on as if
        // no event had been begun.
        if (const std::optional<DateTime> start = ReadDate(WordRaceDataIns->EventStartDate))
            continuing = TimelineConfig.GetEventInTime(*start);
    }
    if (continuing) {
        PlayingEvent = continuing;
        Log::Info(LogStrings::WordRace("Continuing event" + PlayingEvent->DataId()));
        co_await DownloadAssets();
        if (!IsAssetsReady())
            co_return;
        // Completion is tested before the schedule, so a race that was completed can still be
        // claimed after its event has ended.
        if (IsRaceCompleted()) {
            SetState(STATE::CLAIM);
        } else if (PlayingEvent->IsInSchedule(now, false)) {
            SetState(STATE::ACTIVE);
        } else if (PlayingEvent->IsInNotify(now)) {
            SetState(STATE::COUNTDOWN);
        } else {
            // Has to be read before `SetState` overwrites it.
            const bool wasOver = state == STATE::OVER;
            SetState(STATE::OVER);
            // Already over (a record naming the ended event came back from the cloud): the state change did not
            // clear it, so clear it here, or the fresh check would continue the same event again and again.
            if (wasOver)
                ClearRecordForOver();
            // The record no longer names the ended event: a fresh check looks at the time now.
            co_await InnerCheckTimeline();
            // Whatever the nested check decided about `isCheckedTimeline` stands, so the lines at
            // the end must not run for this one.
            co_return;
        }
    } else if (const std::shared_ptr<WordRaceEvent> event = TimelineConfig.GetEventInTime(now)) {
        PlayingEvent = event;
        Log::Info(LogStrings::WordRace("New event" + PlayingEvent->DataId()));
        co_await DownloadAssets();
        if (!IsAssetsReady())
            co_return;
        if (PlayingEvent->IsInSchedule(now, false)) {
            AnnounceNewEvent();
            SetState(STATE::ACTIVE);
        } else if (PlayingEvent->IsInNotify(now)) {
            // The announcement sets `HasTriggerNewEvent`, and the clearing done on entering the
            // countdown does not touch that flag, so it survives the state change below.
            AnnounceNewEvent();
            SetState(STATE::COUNTDOWN);
        }
    } else {
        Log::Info(LogStrings::WordRace("No event"));
        SetState(STATE::OVER);
    }
    isCheckedTimeline = true;
    // Sent even when the state stayed the same. The notice from `SetState` went out while
    // `isCheckedTimeline` was still false, so a listener that asks for the button needs this
    // second one.
    GameE().OnWordRaceStateChanged();
}

Routine WordRaceManager::DownloadAssets()
{
    // Without an event type there is nothing to fetch; the caller's own test of `IsAssetsReady`
    // then decides whether to go on.
    if (!PlayingEvent || !PlayingEvent->EventType)
        return CustomUtils::CoroutineUtils::Null();
    return _downloadManager->StartDownload(*PlayingEvent->EventType, true, 0, nullptr, false, 0);
}

void WordRaceManager::AnnounceNewEvent()
{
    if (WordRaceDataIns) {
        WordRaceDataIns->HasTriggerNewEvent = true;
        SetupDataChanged(true);
    }
    GameE().OnTriggerNewSocialEvent(SocialEventType::WordRace);
}

void WordRaceManager::ClearRaceForNewEvent()
{
    // The record must exist: both callers make sure of it before they call. The score, the joined
    // and finished flags and the start date are left to them.
    WordRaceData& record = *WordRaceDataIns;
    record.UserIDs.clear();
    record.BotDataIns = {};
    record.CurrentRace = 0;
    record.WatchAdsTimes = 0;
    record.UserPositionsOnUI.clear();
}

void WordRaceManager::ClearRecordForOver()
{
    if (!WordRaceDataIns)
        WordRaceDataIns = WordRaceData{};
    WordRaceData& record = *WordRaceDataIns;
    record.Score = 0;
    record.HasFinishedRace = false;
    record.HasJoinedRace = false;
    // Emptying the start date is what keeps the next check from continuing this event.
    record.EventStartDate.clear();
    ClearRaceForNewEvent();
    SetupDataChanged(true);
}

void WordRaceManager::SetState(STATE newState)
{
    // Entering the same state again does nothing. Without this, each check during a countdown
    // would clear the record again.
    if (newState == state)
        return;
    state = newState;
    if (!WordRaceDataIns)
        WordRaceDataIns = WordRaceData{};
    WordRaceData& record = *WordRaceDataIns;
    switch (newState) {
    case STATE::COUNTDOWN:
        record.Score = 0;
        record.HasFinishedRace = false;
        record.HasJoinedRace = false;
        record.EventStartDate = PlayingEventStartText();
        ClearRaceForNewEvent();
        SetupDataChanged(true);
        break;
    // Score and joined flag are kept, because this state is also entered from `NONE` when the app
    // starts in the middle of a race. Only the countdown and the end of an event clear them.
    case STATE::ACTIVE:
        record.EventStartDate = PlayingEventStartText();
        SetupDataChanged(true);
        break;
    case STATE::CLAIM:
        // The flag is part of the record, so the forced request and the completion tracking are
        // started on the first entry and not again when a later run of the app returns to this
        // state.
        if (!record.HasFinishedRace) {
            record.HasFinishedRace = true;
            const Ref<WordRaceManager> self(this);
            RequestWordRaceData(
                false,
                [self] {
                    if (self)
                        self->TrackingEventComplete();
                },
                true);
            SetupDataChanged(true);
        }
        break;
    case STATE::OVER: ClearRecordForOver(); break;
    case STATE::NONE: break;
    }
    GameE().OnWordRaceStateChanged();
}

// Each frame.

void WordRaceManager::OnUpdate()
{
    // Asks for a retry only when the last check stopped for want of pictures: an event was chosen,
    // but the check did not finish.
    scheduleCheck.RetryWhenOnline(isLoadedConfig && PlayingEvent && !isCheckedTimeline && !IsAssetsReady());
    const float delta = Time::RealDelta();
    if (isSettingUpRace) {
        setupElapsed += delta;
        // The join's number goes along, so that the giving up applies to this join and not to
        // another.
        if (setupElapsed > SetupTimeOut)
            AbortJoin(setupId, "no answer");
    }
    // Until a check has finished, `state` may not fit the schedule, so neither the automatic claim
    // nor the logic per state runs.
    if (!isCheckedTimeline)
        return;
    RunAutoClaim();
    // Makes a tick about once a second, starting with the first frame that gets here. With frames
    // of 0.25 s, `_update` goes 1, 0.75, 0.5, 0.25, 0 and ticks on the fourth. The rest of a long
    // frame is dropped, so one frame gives at most one tick.
    _update -= delta;
    const bool tick = _update <= 0;
    if (tick)
        _update = 1;
    switch (state) {
    case STATE::ACTIVE:
        if (tick && IsEventEnded()) {
            // Returning here keeps an ended event from being asked for its racers once more in
            // this frame.
            CheckTimeline();
            return;
        }
        // Once an answer has shown the race completed, the regular posts and requests stop.
        if (!isRaceCompleted_DelayCheck && HasJoinedRace()) {
            requestDataCountDownTime -= delta;
            if (requestDataCountDownTime <= 0) {
                // Restarted before the request is made, so a request that never answers is simply
                // followed by the next one.
                requestDataCountDownTime = WordRaceConfig::RequestDataTimeInterval;
                // Levels whose post did not reach the server, won while it was away, go first.
                PostScoreToWordRace(false, {});
                const Ref<WordRaceManager> self(this);
                RequestWordRaceData(
                    false,
                    [self] {
                        if (!self)
                            return;
                        // Judged only after the answer, so the flag follows the racers just
                        // received. It is then that the screens are told.
                        self->isRaceCompleted_DelayCheck = self->IsRaceCompleted();
                        GameE().OnWordRaceDataChanged();
                    },
                    false);
            }
        }
        break;
    case STATE::COUNTDOWN:
        if (tick && PlayingEvent && PlayingEvent->IsInSchedule(Now(), false))
            CheckTimeline();
        break;
    case STATE::OVER:
    case STATE::NONE:
        // Nothing else looks at the schedule in these states: the next occurrence is met when it comes.
        if (tick && isLoadedConfig && TimelineConfig.GetEventInTime(Now()))
            CheckTimeline();
        break;
    // A completed race waits for its prize here; the clock does not end it.
    case STATE::CLAIM: break;
    }
}

// Queries of the screens.

std::optional<std::vector<Reward>> WordRaceManager::CalculateReward(int rank) const
{
    // Ranks count from 0. With five entries, rank 4 is the last and rank 5 gives no value. No
    // value means the prize cannot be told, whereas an empty list means that the rank wins
    // nothing.
    if (!isLoadedConfig || !IsEventTypeReady() || rank < 0)
        return std::nullopt;
    const auto& rewards = PlayingEvent->EventType->Reward;
    if (std::size_t(rank) >= rewards.size())
        return std::nullopt;
    return rewards[std::size_t(rank)];
}

std::optional<std::vector<Reward>> WordRaceManager::GetPlayerReward()
{
    return CalculateReward(Player().Rank);
}

void WordRaceManager::IncreaseWatchAdsTimes()
{
    if (!WordRaceDataIns)
        return;
    ++WordRaceDataIns->WatchAdsTimes;
    SetupDataChanged(true);
}

const std::vector<UserWordRaceData>& WordRaceManager::ListUserWordRace() const
{
    // A static empty list gives the returned reference something lasting to refer to when there is
    // no record.
    static const std::vector<UserWordRaceData> none;
    return WordRaceDataIns ? WordRaceDataIns->UserWordRaceDataArray : none;
}

void WordRaceManager::SetListUserWordRace(std::vector<UserWordRaceData> racers)
{
    if (!WordRaceDataIns)
        return;
    // The stored card order is not adjusted here; `ListUserWordRaceForUI` notices when it no
    // longer fits and draws a new one.
    WordRaceDataIns->UserWordRaceDataArray = std::move(racers);
    SetupDataChanged(true);
}

// Not const, because a missing or unfitting order is drawn once and kept in the record, so the
// racers hold their places from one opening of the screen to the next. The cards are copies:
// changing them does not change the record.
std::vector<UserWordRaceData> WordRaceManager::ListUserWordRaceForUI()
{
    if (!WordRaceDataIns)
        return {};
    WordRaceData& record = *WordRaceDataIns;
    const std::vector<UserWordRaceData>& racers = record.UserWordRaceDataArray;
    const int count = int(racers.size());
    // A stored order is used only when it is the racers' slots, each once, with the player's first.
    std::vector<int> sorted = record.UserPositionsOnUI;
    // Sorting a copy shows whether each slot occurs exactly once. With three racers, {0, 2, 1} is
    // kept, {2, 0, 1} fails because the player is not first, and {0, 1} fails because a slot is
    // missing.
    std::ranges::sort(sorted);
    std::vector<int> slots(static_cast<std::size_t>(count));
    std::iota(slots.begin(), slots.end(), 0);
    const bool isPermutation = sorted == slots && (count == 0 || record.UserPositionsOnUI.front() == 0);
    if (!isPermutation) {
        // Slot 0 stays out of the shuffle. The `min` keeps the start inside the range when there
        // are no racers.
        std::vector<int> rest(slots.begin() + std::min(1, count), slots.end());
        CustomUtils::FreshGenerator().Shuffle(rest);
        record.UserPositionsOnUI.clear();
        if (count > 0)
            record.UserPositionsOnUI.push_back(0);
        record.UserPositionsOnUI.insert(record.UserPositionsOnUI.end(), rest.begin(), rest.end());
        SetupDataChanged(true);
    }
    std::vector<UserWordRaceData> cards;
    for (const int slot : record.UserPositionsOnUI)
        cards.push_back(racers[std::size_t(slot)]);
    return cards;
}

bool WordRaceManager::IsUserFinishedRace(int userIndex) const
{
    // A negative entry means that the racer has not finished; so does an index outside the list.
    return userIndex >= 0 && WordRaceDataIns && std::size_t(userIndex) < WordRaceDataIns->UserRaceFinishes.size() &&
           WordRaceDataIns->UserRaceFinishes[std::size_t(userIndex)] >= 0;
}

void WordRaceManager::SetUserFinishedRace(int userIndex, int rank)
{
    // The list is not made longer here, so a rank for a racer beyond its end is dropped.
    if (!WordRaceDataIns || userIndex < 0 || std::size_t(userIndex) >= WordRaceDataIns->UserRaceFinishes.size())
        return;
    WordRaceDataIns->UserRaceFinishes[std::size_t(userIndex)] = rank;
    SetupDataChanged(true);
}

bool WordRaceManager::IsEnableButton() const
{
    const Ref<GameWrapper> wrapper = GameWrapper::Instance();
    if (!isEnable || !isLoadedConfig || !isCheckedTimeline || state == STATE::NONE || state == STATE::OVER ||
        !wrapper || !wrapper->IsLoginDeviceDone)
        return false;
    // After a successful login the cloud's record may still replace the local one, so the button
    // waits for that check. When the login failed, the local record is used without waiting.
    if (wrapper->IsLoginDeviceSuccess() && !wrapper->IsCloudDataChecked)
        return false;
    return IsEventTypeReady() && IsAssetsReady();
}

bool WordRaceManager::IsNeedRequestNewData()
{
    const DateTime now = Now();
    // A true answer also restarts the wait, whether or not the caller then makes the request, so
    // this should be asked once for each intended request.
    if ((now - lastTimeRequestData).TotalSeconds() > WordRaceConfig::TimeToDelayRequestLeaderboard) {
        lastTimeRequestData = now;
        return true;
    }
    return false;
}

void WordRaceManager::OpenWordRace()
{
    if (!HasJoinedRace()) {
        UIWrapper::OpenUIPopupTutWordRace(false, false, true);
        return;
    }
    // The post goes first on the session, so the screen's request sees it; no answer is waited for, since a post
    // made while the backend is not logged in never answers.
    PostScoreToWordRace(false, {});
    UIWrapper::OpenUI(UIType::UIWordRace);
}

// Saving.

void WordRaceManager::SetupDataChanged(bool changed)
{
    // Sets the local flag and the cloud's together, so passing false drops a pending upload as
    // well as a pending local save.
    isDataChanged = changed;
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->IsWordRaceDataChanged = changed;
    if (changed)
        Saves::RequestCheckpoint();
}

void WordRaceManager::SaveWordRaceData()
{
    if (isDataChanged && WordRaceDataIns) {
        // The cloud's flag stays for its own upload.
        isDataChanged = false;
        try {
            LiveopsUtils::SaveDataToFile(ToJson(*WordRaceDataIns), WordRaceConfig::WordRaceDataLocal);
        } catch (const std::exception& error) {
            // The change is marked again, so the next save tries once more.
            isDataChanged = true;
            Log::Error(LogStrings::WordRace(std::string("The race could not be saved: ") + error.what()));
        }
    }
    // The list is emptied before the actions run. An action that adds another therefore does not
    // disturb this loop, and the new one waits for the next save. The actions run even when there
    // was nothing to write or the write failed.
    for (const Action& action : std::exchange(trackingActions, {}))
        Run(action);
}

void WordRaceManager::ResetAllData()
{
    // Marking the record as changed forces the write below, which would otherwise be skipped. No
    // field of the record is cleared here.
    SetupDataChanged(true);
    SaveWordRaceData();
}

void WordRaceManager::AddTrackingAction(const std::string& description, Action action)
{
    Log::Info(LogStrings::WordRace("Add tracking: " + description));
    // Held back until the next `SaveWordRaceData`, which runs the actions in the order they were
    // added.
    trackingActions.push_back(std::move(action));
}

} // namespace quorvel
