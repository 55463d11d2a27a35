/*
 * Runs the weekly event, in a block kind and a mole kind, from a shared timeline configuration and
 * one saved record, Data. The clock in OnUpdate, the game-over and menu hooks, a new configuration
 * and a cloud save all lead to CheckTimelineEvent. Around that refresh, checkBeforeRefreshSchedule
 * migrates or replaces the record, and checkAfterRefreshSchedule sets the waiting and playing
 * flags that the questions and screens read. Changes to the record go through SaveWEData, which
 * marks the file as behind until a checkpoint writes it. OnRegistered builds the two picture
 * downloaders and must run before a download is asked for.
 */
#include "events/weekly/WEManager.h"

#include "backend/cloud/GameWrapper.h"
#include "engine/canvas/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Saves.h"
#include "events/weekly/BoardPieces.h"
#include "events/weekly/WEScreens.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/play/LevelStatistic.h"
#include "game/profile/UserProfile.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "utils/files/FileUtils.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogStrings.h"
#include "utils/logging/LogUtils.h"
#include "utils/timeline/ScheduleCache.h"

#include <algorithm>

namespace quorvel {
namespace {

using namespace CustomUtils;

// Indexed by the numeric value of BlockAsset, so the order here must match the enum. The length
// also sets how many assets BlockAllAssetsDownload lists.
constexpr const char* BlockNames[] = {
    "background_normal", "background_1_2", "background_ipad", "top_decor",    "big_stage1",   "big_stage2",
    "big_stage3",        "big_stage4",     "small_stage1",    "small_stage2", "small_stage3", "small_stage4",
    "tutorial1",         "tutorial2",      "icon_button",     "icon_ingame",  "icon_small"};
// Indexed by MoleAsset in the same way. The first three backgrounds must also keep the same
// positions as in BlockNames, because OnRegistered casts a block background straight to a mole
// one.
constexpr const char* MoleNames[] = {
    "background_normal",  "background_1_2",   "background_ipad", "event_completed",    "mainscreen_icon",
    "mole_gold_body",     "mole_gold_hat",    "mole_gold_head",  "mole_gold_hand_1",   "mole_gold_hand_2",
    "mole_gold_broom",    "mole_normal_body", "mole_normal_hat", "mole_normal_head",   "mole_normal_hand_1",
    "mole_normal_hand_2", "top_decor",        "tutorial_wam_1",  "tutorial_wam_2",     "tutorial_wam_3",
    "wheel_mole",         "wheel_inner",      "wheel_circle",    "wheel_circle_decor", "wheel_lower_body"};

/// The cache roots of the two kinds, in the data folder; each type keeps its pictures in a folder of its own below.
constexpr const char* BlockFolder = "WeeklyEvents/";
constexpr const char* MoleFolder = "WeeklyEventsMole/";

/// Times the start-up's picture loading.
std::function<void(bool)> LoadingStopwatch(UILoadingType type)
{
    // The entrance is looked up on each call and not captured, so the callback does nothing once
    // that screen is gone.
    return [type](bool isStart) {
        if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
            entrance->CheckStopwatchAsset(isStart, type);
    };
}

// Lists what this device must have: the assets that are no background, plus the one background
// that fits its screen. Of the 17 block pictures, 3 are backgrounds, so 14 stay and the chosen one
// makes 15; of the 25 mole pictures, 23 remain.
template <class TAsset>
std::vector<TAsset> Required(const std::vector<TAsset>& all, TAsset background)
{
    std::vector<TAsset> required;
    for (const TAsset asset : all) {
        // The choice rests on the name's prefix, so a new background must be named with
        // "background_" or every device will require it.
        if (!AssetName(asset).starts_with("background_"))
            required.push_back(asset);
    }
    required.push_back(background);
    return required;
}

float ScreenAspect()
{
    // The picture keeps the shape that the window started with.
    return Camera::Aspect();
}

// Without a GameCore the answer is 0, which keeps the level gates below shut for any unlock level
// of 2 or more.
int HighestFinishedLevel()
{
    const Ref<GameCore> core = GameCore::Instance();
    return core ? core->GetHighestFinishedLevel() : 0;
}

} // namespace

std::string AssetName(BlockAsset asset)
{
    return BlockNames[static_cast<int>(asset)];
}

std::string AssetName(MoleAsset asset)
{
    return MoleNames[static_cast<int>(asset)];
}

// Picks by width over height, with the lower bound of each band included: 0.46 gives
// background_1_2, 0.5 and 0.6 give background_normal, and 0.65 or more gives background_ipad.
BlockAsset WEManager::BackgroundFor(float aspect)
{
    if (aspect < 0.5f)
        return BlockAsset::background_1_2;
    if (aspect >= 0.65f)
        return BlockAsset::background_ipad;
    return BlockAsset::background_normal;
}

const std::vector<BlockAsset>& WEManager::BlockAllAssetsDownload()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<BlockAsset> all = [] {
        std::vector<BlockAsset> assets;
        for (int value = 0; value < int(std::size(BlockNames)); ++value)
            assets.push_back(static_cast<BlockAsset>(value));
        return assets;
    }();
    return all;
}

const std::vector<BlockAsset>& WEManager::BlockOptionalAssets()
{
    static const std::vector<BlockAsset> optional{BlockAsset::background_1_2, BlockAsset::background_ipad,
                                                  BlockAsset::background_normal, BlockAsset::top_decor};
    return optional;
}

const std::vector<MoleAsset>& WEManager::MoleAllAssetsDownload()
{
    static const std::vector<MoleAsset> all = [] {
        std::vector<MoleAsset> assets;
        for (int value = 0; value < int(std::size(MoleNames)); ++value)
            assets.push_back(static_cast<MoleAsset>(value));
        return assets;
    }();
    return all;
}

const std::vector<MoleAsset>& WEManager::MoleOptionalAssets()
{
    static const std::vector<MoleAsset> optional{MoleAsset::wheel_circle_decor, MoleAsset::background_1_2,
                                                 MoleAsset::background_ipad, MoleAsset::background_normal,
                                                 MoleAsset::top_decor};
    return optional;
}

// The engine's hooks.

WEManager::WEManager() : pieces(std::make_unique<BoardPieces>(*this)) {}

// Defined here, where BoardPieces.h is included, since the unique_ptr needs the complete type to
// delete it.
WEManager::~WEManager() = default;

void WEManager::OnRegistered()
{
    // Measured once at registration; a later change of the window's shape does not change which
    // background is required.
    const BlockAsset background = BackgroundFor(ScreenAspect());
    _blockDownloadManager = std::make_unique<FeatureDownloadManager<BlockAsset>>(
        *this, BlockFolder, Required(BlockAllAssetsDownload(), background), BlockOptionalAssets(),
        LoadingStopwatch(UILoadingType::ASSET_WE));
    // The cast through int works because the three backgrounds hold values 0 to 2 in both enums.
    _moleDownloadManager = std::make_unique<FeatureDownloadManager<MoleAsset>>(
        *this, MoleFolder, Required(MoleAllAssetsDownload(), static_cast<MoleAsset>(static_cast<int>(background))),
        MoleOptionalAssets(), LoadingStopwatch(UILoadingType::ASSET_MOLE));
}

// The handlers are added with this object as their owner. Both menu hooks run a full refresh, so
// an event that began or ended during a level is noticed on the way out of it.
void WEManager::OnStart()
{
    FeatureManagement::OnStart();
    GameE().GameOver.Add(*this, [this](const LevelStatistic& level) { HandleCheckWEFirstTrigger(level.Level); });
    GameE().OnUserBackToMainMenu.Add(*this, [this] { CheckTimelineEvent(); });
    GameE().OnGameOverOpen.Add(*this, [this] { CheckTimelineEvent(); });
    // Saved with the grants that go with it, so that a coin and the milestone that paid it never part.
    Saves::AddStep(*this, [this] {
        if (isFileBehind && Data)
            WriteFile();
    });
}

// Looks at the schedule about once a second, in real time and not game time. It asks for a refresh
// when a flag set by the last refresh no longer fits the clock, or when another event can take the
// place of a missing or finished one.
void WEManager::OnUpdate()
{
    _update -= Time::RealDelta();
    if (_update > 0)
        return;
    // Set afresh and not added to, so a long frame causes one check and not a burst of them.
    _update = 1;
    if (IsRefreshing() || !Data)
        return;
    if (IsEventReady()) {
        // The bounds mirror the half-open range in checkAfterRefreshSchedule: at exactly EndDate
        // the event no longer counts as playing, so the refresh comes on that second and not one
        // later.
        if ((_isWaitingState && Now() >= PlayingEvent()->StartDate) ||
            (_isPlayingState && Now() >= PlayingEvent()->EndDate)) {
            CheckTimelineEvent();
            return;
        }
    }
    // With nothing current, or the current one over, the next occurrence is found when it comes.
    if (!PlayingEvent() || IsEndedState()) {
        std::shared_ptr<WEEvent> next;
        // An occurrence with the same DataId is passed over while the event is ready. Without that
        // test, an ended event still found in the schedule would start a refresh every second.
        if (TimelineConfig.IsAnyEventInTime(Now(), next) &&
            (!PlayingEvent() || next->DataId() != PlayingEvent()->DataId() || !IsEventReady()))
            CheckTimelineEvent();
    }
}

// Clamped at zero, so a start already past gives 0 and not a negative count. No event also gives
// 0, so the result alone can't tell the two cases apart.
double WEManager::SecondsToStart() const
{
    return PlayingEvent() ? std::max(0.0, GetTimeUntilEventStart().TotalSeconds()) : 0;
}

double WEManager::SecondsToEnd() const
{
    return PlayingEvent() ? std::max(0.0, GetTimeUntilEventEnd().TotalSeconds()) : 0;
}

DateTime WEManager::Now() const
{
    // A set fixedNow replaces the clock for every time comparison in this file, which keeps the
    // flags and the schedule lookups in step.
    return fixedNow ? *fixedNow : Time::Now();
}

std::string WEManager::LogString(const std::string& input) const
{
    return LogStrings::WE(input);
}

// Copies the flag to GameWrapper as well, under its own name for this event; with no wrapper, just
// the base class's flag changes.
void WEManager::setIsDataChanges(bool needSave)
{
    FeatureManagement::setIsDataChanges(needSave);
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->IsWeeklyEventDataChanged = needSave;
}

// Call this after each change to Data. It does not write by itself: it marks the file as behind
// and asks for a checkpoint, whose step from OnStart does the writing.
void WEManager::SaveWEData()
{
    setIsDataChanges(true);
    // Must be set before the checkpoint is requested, because the step skips the write while this
    // is false.
    isFileBehind = true;
    Saves::RequestCheckpoint();
}

void WEManager::WriteFile()
{
    // After a failed write the mark stays, so the next checkpoint tries again.
    if (saveLocalData())
        isFileBehind = false;
}

void WEManager::saveCloudData()
{
    // Both keys, so that a later download, which needs both, finds the record.
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->UploadDataToCloudApplicationPause({"WeeklyEvent", "MoleEventData"});
}

// Goes through text to get a Json value, and gives nullopt when there is no record or the text
// does not parse.
std::optional<Json> WEManager::CloudRecord() const
{
    if (!Data)
        return std::nullopt;
    const Result<Json> json = Json::Parse(ToJson(*Data));
    return json ? std::optional(*json) : std::nullopt;
}

// The pictures.

IFeatureDownloadManager& WEManager::DownloaderOf(const WEEventType& eventType) const
{
    return WESettings::IsEventMole(eventType) ? _moleDownloadManager->AsInterface()
                                              : _blockDownloadManager->AsInterface();
}

bool WEManager::CheckAssetCache(const WEEventType& eventType)
{
    return DownloaderOf(eventType).CheckDownloadedCache(eventType);
}

// Returns a flag that the refresh can poll. The callback holds a shared copy, so the flag outlives
// whichever side lets go first. It turns true when the download ends, whatever result is reported,
// so a failed download does not hold the refresh up.
std::shared_ptr<const Wrapper<bool>> WEManager::DownloadAsset(const WEEventType& eventType)
{
    auto done = std::make_shared<Wrapper<bool>>();
    IFeatureDownloadManager& downloader = DownloaderOf(eventType);
    static_cast<void>(downloader.StartDownload(
        eventType, true, 0, [done](bool) { done->Value = true; }, false, 0));
    // A type whose id cannot name a folder gets no downloader, and its refresh must not wait for one.
    if (!downloader.ContainsEventType(eventType))
        done->Value = true;
    return done;
}

bool WEManager::IsEventTypeAssetReady(const WEEventType& eventType) const
{
    return DownloaderOf(eventType).IsAssetReady(eventType);
}

// Gives an empty sprite while no event type is ready or before registration, so callers must cope
// with a missing picture.
Sprite WEManager::GetSprite(BlockAsset asset) const
{
    if (!IsEventTypeReady() || !_blockDownloadManager)
        return {};
    return _blockDownloadManager->GetSprite(PlayingEventTypeId(), asset);
}

Sprite WEManager::GetSprite(MoleAsset asset) const
{
    if (!IsEventTypeReady() || !_moleDownloadManager)
        return {};
    return _moleDownloadManager->GetSprite(PlayingEventTypeId(), asset);
}

// The configuration.

void WEManager::LoadConfigCloud()
{
    // An empty text from the cloud counts as no text, so the checks below see one single form of
    // "missing".
    const auto cloud = [](const std::string& key) -> std::optional<std::string> {
        const Ref<GameWrapper> wrapper = GameWrapper::Instance();
        if (!wrapper)
            return std::nullopt;
        std::string text = wrapper->GetResultTitleDataFromCloud(key);
        return text.empty() ? std::nullopt : std::optional(std::move(text));
    };
    std::optional<std::string> schedule;
    std::optional<std::string> blocks;
    std::optional<std::string> moles;
    // The schedule is shared with the other events: only a text that reads as one replaces the cached copy.
    if (CustomUtils::TimelineConfigV2::LoadScheduleText(cloud(WESettings::GetAllFeatureTimelineBackendKey()),
                                                        schedule) &&
        LoadConfigUtils::CheckCloudConfig(cloud(WESettings::GetBlockConfigBackendKey()),
                                          WESettings::CacheBlockConfigPath, blocks) &&
        LoadConfigUtils::CheckCloudConfig(cloud(WESettings::GetMoleConfigBackendKey()), WESettings::CacheMoleConfigPath,
                                          moles))
        TimelineConfig.FromJson(*schedule, {*blocks, *moles});
    // Runs even when the texts were refused, since the configuration already held may still have
    // an event to show.
    CheckTimelineEvent();
}

// The refresh.

void WEManager::checkBeforeRefreshSchedule()
{
    _isWaitingState = false;
    _isPlayingState = false;
    if (!Data || !TimelineConfig.IsEventTypesReady())
        return;
    // Migrates a record of version 1 or less. If there is nothing to convert, the record stays as
    // it is; either way it is stamped 2, so this runs once.
    if (Data->Version <= 1) {
        if (std::optional<WEData> converted = applyFromOldPrefsData(loadMoleDataSaveOld())) {
            *Data = std::move(*converted);
            Log::Info(LogString("Converted Data: " + ToJson(*Data)));
        }
        Data->Version = 2;
        SaveWEData();
    }
    // Comes after the local migration, so that a waiting cloud record replaces the converted one
    // and is not overwritten by it.
    checkApplyFromQCCloudData();
    _checkedTimelineFirstTime = true;
}

// Finishes the refresh by working out the two flags and telling listeners.
void WEManager::checkAfterRefreshSchedule()
{
    if (_isWaitForReSyncData) {
        // Cleared before the new refresh, or that refresh would end here again and repeat without
        // end. The flags stay false until the second pass sets them.
        _isWaitForReSyncData = false;
        CheckTimelineEvent();
        return;
    }
    const DateTime now = Now();
    _isWaitingState = IsEventReady() && PlayingEvent()->IsInNotify(now);
    // The start belongs to the playing time and the end does not.
    _isPlayingState = IsEventReady() && now >= PlayingEvent()->StartDate && now < PlayingEvent()->EndDate;
    if (IsEventReady() && IsEventMole())
        checkMoleDataNewLevel();
    GameE().OnChangeBlockMilestone();
}

void WEManager::HandleCheckWEFirstTrigger(int finishedLevel)
{
    // The level reached, not the level finished: a replay of level 19 by a player further on changes nothing.
    const Ref<GameCore> core = GameCore::Instance();
    // With an unlock level of 20, finishing 19 refreshes while the highest level is 20 or less, so
    // the event can appear as soon as the player reaches it.
    if (finishedLevel == WESettings::BlockEventLevelUnlock - 1 && core &&
        core->GetHighestLevel() <= WESettings::BlockEventLevelUnlock)
        CheckTimelineEvent();
}

// The cloud save.

void WEManager::SetQCCloudData(const std::string& blockStringData, const std::string& moleStringData)
{
    Log::Info(LogString("SetQCCloudData:..."));
    _qcBlockTempStringData = blockStringData;
    _qcMoleTempStringData = moleStringData;
    if (_checkedTimelineFirstTime && !IsRefreshing()) {
        CheckTimelineEvent();
        return;
    }
    Log::Info(LogString("Set wait for resync data..."));
    _isWaitForReSyncData = true;
}

// Replaces the record with the one from the cloud, if both texts have arrived and neither is
// empty. Each failure is logged and leaves Data untouched, because the new record is read in full
// before it is moved in.
void WEManager::checkApplyFromQCCloudData()
{
    if (!_qcBlockTempStringData || !_qcMoleTempStringData || _qcBlockTempStringData->empty() ||
        _qcMoleTempStringData->empty())
        return;
    // Taking the texts out of the members means that a broken record is tried once and not at each
    // refresh.
    const std::string blockText = *std::exchange(_qcBlockTempStringData, std::nullopt);
    const std::string moleText = *std::exchange(_qcMoleTempStringData, std::nullopt);
    const auto fail = [this](const std::string& error) {
        Log::Error(LogString(LogUtils::LogStringError("ApplyQCCloudData failed: " + error)));
    };
    const Result<Json> json = Json::Parse(blockText);
    if (!json)
        return fail(json.Message());
    // A version 2 record lies whole in the block text, and the mole text just has to be non-empty.
    // A missing or non-integer version reads as 0 and takes the old path below.
    if ((*json)["Version"].AsInteger().value_or(0) == 2) {
        Result<WEData> read = FromJson<WEData>(blockText);
        if (!read)
            return fail(read.Message());
        *Data = std::move(*read);
        Log::Info(LogString("checkApplyFromQCCloudData: found version == 2: " + ToJson(*Data)));
        SaveWEData();
        return;
    }
    Log::Info(LogString("checkApplyFromQCCloudData: found version == 1"));
    const Result<OldQCWeeklyEventData> block = FromJson<OldQCWeeklyEventData>(blockText);
    const Result<OldQCMoleEventData> mole = FromJson<OldQCMoleEventData>(moleText);
    if (!block || !mole)
        return fail(!block ? block.Message() : mole.Message());
    // The old format is split over two records, so both must have parsed before either is written
    // to the prefs and converted.
    WriteOldCloudToPrefs(*block, *mole);
    std::optional<WEData> converted = applyFromOldPrefsData(mole->MoleDataSave);
    if (!converted)
        return fail("the old records did not convert");
    *Data = std::move(*converted);
    Data->Version = 2;
    Log::Info(LogString("Converted QCCloud Data: " + ToJson(*Data)));
    // The converted record goes up at once, so the cloud copy moves to the new format too; a
    // version 2 record needs no such upload.
    saveCloudData();
    SaveWEData();
}

// Questions.

std::shared_ptr<WEEvent> WEManager::HeldEvent() const
{
    if (PlayingEvent())
        return PlayingEvent();
    if (!Data || !Data->PlayingData.IsContainsData())
        return nullptr;
    return Data->PlayingData.GetEvent(TimelineConfig);
}

std::shared_ptr<WEEventType> WEManager::HeldType() const
{
    const std::shared_ptr<WEEvent> event = HeldEvent();
    return event ? event->EventType : nullptr;
}

const WEEventType& WEManager::Type() const
{
    // A default-built type stands in when no event is held, so callers get a reference without
    // testing for null.
    static const WEEventType blank;
    const std::shared_ptr<WEEventType> type = HeldType();
    return type ? *type : blank;
}

std::string WEManager::TrackingId() const
{
    const std::shared_ptr<WEEvent> event = HeldEvent();
    return event ? WESettings::GenerateEventIDTracking(*event) : std::string();
}

std::string WEManager::TrackingId(int n) const
{
    // Number 3 gives the event's id followed by "_3"; with no event held the result is just "_3".
    return TrackingId() + "_" + std::to_string(n);
}

bool WEManager::IsEventMole() const
{
    // False also when no event is ready, so code that branches on this treats that state as the
    // block kind.
    return IsEventReady() && WESettings::IsEventMole(PlayingEventTypeId());
}

bool WEManager::IsWeeklyEventFTUEAvailable() const
{
    // With an unlock level of 20 this needs a finished level above 18, so finishing 19 is enough.
    // CanPushNotif and CanPushNotifMole test the exact opposite to return early.
    return HighestFinishedLevel() > WESettings::BlockEventLevelUnlock - 2;
}

// True once the resets are used up and the last milestone is passed. With 2 resets and 5
// milestones, milestone 5 after 1 reset is not the end, nor is milestone 4 after 2; milestone 5
// after 2 is.
bool WEManager::IsOutOfEventCompletely() const
{
    if (!Data)
        return false;
    const WEEventType& type = Type();
    const WEPlayingData& progress = Progress();
    if (progress.ResetTimes < type.MaxResetTimes)
        return false;
    const bool isMole = WESettings::IsEventMole(type.EventId);
    // The mole kind has one step for each spin cost, the block kind one for each block
    // requirement.
    const std::size_t length = isMole ? type.SpinCost.size() : type.BlockRequired.size();
    return progress.Milestone >= int(length);
}

bool WEManager::IsCanShowButton() const
{
    return IsEventReady() && !IsOutOfEventCompletely() && IsWeeklyEventFTUEAvailable();
}

bool WEManager::IsAvailableForBlockGameplay() const
{
    // The milestone test at the end matters between finishing the last milestone and a reset: the
    // event is not over then, but there is nothing left to collect for.
    return IsEventReady() && _isPlayingState && !IsOutOfEventCompletely() && IsWeeklyEventFTUEAvailable() &&
           IsEventBlock() && GetMilestonesIndex() < GetMilestonesLength();
}

bool WEManager::IsAvailableForMoleGameplay() const
{
    return IsEventReady() && _isPlayingState && !IsOutOfEventCompletely() && IsWeeklyEventFTUEAvailable() &&
           IsEventMole();
}

// Answers for the date given, not for now, and just for block events; CanPushNotifMole takes the
// mole ones, so one start date does not satisfy both. An exception is logged and counts as no.
bool WEManager::CanPushNotif(DateTime date) const
{
    try {
        if (HighestFinishedLevel() <= WESettings::BlockEventLevelUnlock - 2)
            return false;
        std::shared_ptr<WEEvent> entry;
        return TimelineConfig.IsStartDateOfAnyEvent(date, entry) && !WESettings::IsEventMole(*entry);
    } catch (const std::exception&) {
        Log::Error(LogString("LiveOpsWE: CanPushNotif failed"));
        return false;
    }
}

bool WEManager::CanPushNotifMole(DateTime date) const
{
    try {
        if (HighestFinishedLevel() <= WESettings::BlockEventLevelUnlock - 2)
            return false;
        std::shared_ptr<WEEvent> entry;
        return TimelineConfig.IsStartDateOfAnyEvent(date, entry) && WESettings::IsEventMole(*entry);
    } catch (const std::exception&) {
        Log::Error(LogString("LiveOpsWE: CanPushNotifMole failed"));
        return false;
    }
}

// The button and the screens.

void WEManager::OnClick_Button()
{
    // The hint's flow ends with the screen that the press opens; without one the queue goes on at once.
    const bool isHintFlowPassed = std::exchange(_isHintFlowPassedToScreen, false);
    // While the event waits, the press opens the info popup and not the main screen, so no main
    // screen will come to end the flow; the same holds when the view does not exist.
    if (isHintFlowPassed &&
        (_isWaitingState || !UIWrapper::HasView(IsEventMole() ? UIType::UILuckyWheel : UIType::UIBlockEvent)))
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::WE);
    if (_isWaitingState)
        return OnGameWE_ShowInfo(false);
    OnGameWE_OpenMainUI();
    if (IsEventMole()) {
        if (IsCanShowSpinTutorial()) {
            // Hides the hint once the wheel has been opened, and records the step it was leading
            // to.
            OnButtonTutorialHint(false);
            CheckTrackDynamicWamEnoughtoken();
        }
    } else {
        checkWhenOpenMainUIBlock();
    }
}

void WEManager::OnGameWE_ShowInfo(bool isAutoStart)
{
    if (IsEventMole())
        UIWrapper::OpenUIPopupTutWEVer2(_isWaitingState, isAutoStart);
    else
        UIWrapper::OpenPopupBlockTutorial(_isWaitingState, isAutoStart);
}

void WEManager::OnGameWE_OpenMainUI()
{
    UIWrapper::OpenUI(IsEventMole() ? UIType::UILuckyWheel : UIType::UIBlockEvent);
}

void WEManager::OnGameWE_CloseMainUI()
{
    UIWrapper::CloseUI(IsEventMole() ? UIType::UILuckyWheel : UIType::UIBlockEvent);
}

void WEManager::CheckForOpenInfoFirstTime()
{
    // The mark sits in the progress, so a fresh progress record shows the info again.
    if (!Data || Progress().OpenedInfoFirstTime || !HeldEvent())
        return;
    // Set before the popup is queued, so a second call that comes while it still waits in the
    // queue adds no second one.
    Progress().OpenedInfoFirstTime = true;
    GameE().WeeklyEventStart(TrackingId());
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::WE, [this] { OnGameWE_ShowInfo(true); });
    SaveWEData();
}

void WEManager::CheckClaimTutorialForButtonMole()
{
    if (!IsCanShowSpinTutorial())
        return;
    // Merged into a weekly flow that runs already, the action runs at once inside it, and that flow's owner ends it.
    const Ref<SequenceFunctionMgr> flows = SequenceFunctionMgr::Instance();
    // Must be asked before OpenFunction, since afterwards a flow of this type may be running
    // because of this very call.
    const bool ownsFlow = !flows->IsRunningFunc(SeqFuncType::WE);
    flows->OpenFunction(
        SeqFuncType::WE, [this, ownsFlow] { showButtonTutorialHint(ownsFlow); }, true);
}

void WEManager::CheckForDynamicTutorialEarnRewardFirstTime()
{
    if (!Data || Data->IsDynamicBlockRewardReceive())
        return;
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::WE, [this] { showButtonTutorialHint(true); });
}

// Shows the hint and settles who ends the flow. With ownsFlow false it leaves the queue alone;
// otherwise the flow is held while the button shows the hint, or closed at once.
void WEManager::showButtonTutorialHint(bool ownsFlow)
{
    OnButtonTutorialHint(true);
    if (!ownsFlow)
        return;
    // With no button in sight to show it, the queue goes on.
    if (_isButtonHintShown)
        _isButtonHintHoldingFlow = true;
    else
        SequenceFunctionMgr::Instance()->CloseFunction();
}

// The button reports here when its hint appears or goes. If the hint was holding the flow, a press
// hands the flow on to the screen about to open, and any other way of hiding it closes the flow. A
// press must be reported before OnClick_Button runs, which reads the handed-on mark.
void WEManager::SetButtonTutorialHintShown(bool isShown, bool isPressed)
{
    _isButtonHintShown = isShown;
    if (isShown || !std::exchange(_isButtonHintHoldingFlow, false))
        return;
    if (isPressed)
        _isHintFlowPassedToScreen = true;
    else
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::WE);
}

// Tutorial steps.

std::string WEManager::DynamicTrackingToDataString(const std::string& name)
{
    std::string stored = name;
    for (const std::string prefix : {WESettings::DynamicBlockPrefix, WESettings::DynamicWamPrefix}) {
        if (const std::size_t at = stored.find(prefix); at != std::string::npos)
            stored.erase(at, prefix.size());
    }
    return stored;
}

// Sends a tutorial step once per saved record. Without listeners it returns before storing the
// name, so the step can still be sent later.
void WEManager::checkTrackDynamic(std::vector<std::string>& list, const std::string& name)
{
    const std::string stored = DynamicTrackingToDataString(name);
    if (std::ranges::find(list, stored) != list.end() || !GameE().TutorialDynamicStep.HasHandlers())
        return;
    list.push_back(stored);
    const Ref<UserProfile> profile = UserProfile::Instance();
    // Listeners get the full name with its prefix, and level 0 if there is no profile.
    GameE().TutorialDynamicStep(profile ? profile->HighestLevel() : 0, name);
    SaveWEData();
}

// Like the other step methods below, this reads Data directly, so the record must be loaded first.
// Block steps and wam steps go into separate lists.
void WEManager::CheckTrackDynamicBlockView()
{
    checkTrackDynamic(Data->BlockDynamics, WESettings::DynamicBlockTutoView);
}
void WEManager::CheckTrackDynamicBlockProgressView()
{
    checkTrackDynamic(Data->BlockDynamics, WESettings::DynamicBlockProgressView);
}
void WEManager::CheckTrackDynamicBlockRewardReceive()
{
    checkTrackDynamic(Data->BlockDynamics, WESettings::DynamicBlockRewardReceive);
}
void WEManager::CheckTrackDynamicBlockComplete()
{
    checkTrackDynamic(Data->BlockDynamics, WESettings::DynamicBlockComplete);
}
void WEManager::CheckTrackDynamicBlockWinMore()
{
    checkTrackDynamic(Data->BlockDynamics, WESettings::DynamicBlockWinMore);
}
void WEManager::CheckTrackDynamicWamTutoview()
{
    checkTrackDynamic(Data->WamDynamics, WESettings::DynamicWamTutoview);
}
void WEManager::CheckTrackDynamicWamEnoughtoken()
{
    checkTrackDynamic(Data->WamDynamics, WESettings::DynamicWamEnoughtoken);
}
void WEManager::CheckTrackDynamicWamSpin()
{
    checkTrackDynamic(Data->WamDynamics, WESettings::DynamicWamSpin);
}
void WEManager::CheckTrackDynamicWamComplete()
{
    checkTrackDynamic(Data->WamDynamics, WESettings::DynamicWamComplete);
}
void WEManager::CheckTrackDynamicWamSpinMore()
{
    checkTrackDynamic(Data->WamDynamics, WESettings::DynamicWamSpinMore);
}

// Developer operations.

void WEManager::CheatResetAllData()
{
    // Version 2 is set on the new record so that the next refresh doesn't treat it as an old one
    // and convert old local data back into it.
    SetData(std::make_unique<WEData>(WEData{.Version = 2}));
    SaveWEData();
}

// Clears the progress alone; the lists of tutorial steps already sent stay, so those steps are not
// sent again.
void WEManager::CheatResetEventData()
{
    Progress() = WEPlayingData{};
    SaveWEData();
}

// Adds to the count without moving the milestone, and tells listeners after the change is marked
// for saving.
void WEManager::CheatAddBlockProgress(int n)
{
    Progress().Collected += n;
    SaveWEData();
    GameE().OnChangeBlockMilestone();
}

void WEManager::CheatFinishCurrentMilestone()
{
    if (IsOutOfMilestones())
        return;
    ++Progress().Milestone;
    // Asked for after the increment, so the count is set to the total that goes with the new
    // milestone, whatever had been collected before.
    Progress().Collected = GetTotalBlockOfEarnedMilestones();
    SaveWEData();
    GameE().OnChangeBlockMilestone();
}

// The screens' names for their rewarded ads.

std::string WEManager::ScreenNameOfTrackRewardedAdsFor_WatchReset() const
{
    const auto event = HeldEvent();
    return event ? WESettings::ScreenNameOfTrackRewardedAdsFor_WatchReset(*event) : std::string();
}

std::string WEManager::ScreenNameOfTrackRewardedAdsFor_WatchX2() const
{
    const auto event = HeldEvent();
    return event ? WESettings::ScreenNameOfTrackRewardedAdsFor_WatchX2(*event) : std::string();
}

std::string WEManager::ScreenNameOfTrackRewardedAdsFor_WatchToken() const
{
    const auto event = HeldEvent();
    return event ? WESettings::ScreenNameOfTrackRewardedAdsFor_WatchToken(*event) : std::string();
}

} // namespace quorvel
