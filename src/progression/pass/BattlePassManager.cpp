/*
 * Ties the battle pass engine to the game: it feeds the engine the schedule and the player's
 * record, stores the record, sells the premium and opens the screens. Configuration and record
 * come from the local cache or the cloud, and each load ends in CheckAfterRefreshSchedule, which
 * updates the buttons and may start a flow. A change to Data reaches the disk in two steps:
 * SaveBattlePassData copies it to DataToSave and sets the changed flags, and saveData writes that
 * copy later. Flows that open a screen by themselves share the popup queue under the BattlePass
 * type, and whoever ends such a flow must also end its turn.
 */
#include "progression/pass/BattlePassManager.h"

#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Saves.h"
#include "events/schedule/ScheduleCheck.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/ShopItemData.h"
#include "game/profile/UserProfile.h"
#include "progression/pass/BattlePassItems.h"
#include "progression/pass/BattlePassScreens.h"
#include "progression/pass/UIBattlePass.h"
#include "progression/pass/UIBattlePassButton.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/timeline/ScheduleCache.h"
#include "utils/timing/PerformanceUtils.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

#include <charconv>

namespace quorvel {

using namespace CustomUtils::BattlePass;

namespace {

// The result of the check is dropped; callers judge by whether the text was filled.
std::optional<std::string> ReadText(const char* name)
{
    std::optional<std::string> text;
    CustomUtils::LoadConfigUtils::CheckCacheConfig(name, text);
    return text;
}

/// A battle-pass flow waits its turn in the popup queue, or joins the one that runs.
void InQueue(Action flow)
{
    if (const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance())
        queue->OpenFunction(SeqFuncType::BattlePass, std::move(flow), true, false);
    else
        Run(flow);
}

} // namespace

// The singleton is registered under the base type, so the cast brings back this class. It gives an
// empty Ref when there is no instance or when the instance is of another subclass.
Ref<BattlePassManager> BattlePassManager::Instance()
{
    return Ref<BattlePassManager>(dynamic_cast<BattlePassManager*>(BaseBattlePass::Instance().Get()));
}

// Reads the date out of an id whose last part but one is six digits, year, month and day. For
// "x_240315_2" the tail is "240315_2" and the digits are 240315, which gives 2000 + 24, month 2403
// % 100 = 3 and day 15. On failure the date is left at its default value, not at what the caller
// passed in.
bool BPOldJsonManagement::CanGetStartDateOfOldDataId(std::string_view dataId, DateTime& date)
{
    date = DateTime{};
    std::vector<std::size_t> unders;
    for (std::size_t at = dataId.find('_'); at != std::string_view::npos; at = dataId.find('_', at + 1))
        unders.push_back(at);
    // Two underscores are needed to bound the date on both sides, so "x_240315" is refused.
    if (unders.size() < 2)
        return false;
    const std::string_view tail = dataId.substr(unders[unders.size() - 2] + 1);
    const std::size_t split = tail.find('_');
    if (split == std::string_view::npos || tail.find('_', split + 1) != std::string_view::npos)
        return false;
    const std::string_view digits = tail.substr(0, split);
    int value = 0;
    // from_chars stops at the first character that is no digit and accepts a minus sign. The test
    // of the end pointer refuses "2403a5", and the test of the sign refuses "-40315", which also
    // has six characters.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.size() != 6 || error != std::errc{} || end != digits.data() + digits.size() || value < 0)
        return false;
    const int year = 2000 + value / 10000;
    const int month = value / 100 % 100;
    const int day = value % 100;
    // The month is tested first because DaysInMonth is asked about it. The day limit depends on
    // the year: 240229 passes, 240230 does not.
    if (month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
        return false;
    date = DateTime(year, month, day);
    return true;
}

// Creation and the run.

void BattlePassManager::OnRegistered()
{
    BaseBPFlowModule::OnRegistered();
    std::vector<BattlePassAsset> all;
    for (int asset = 0; asset < BattlePassAssetCount; ++asset)
        all.push_back(BattlePassAsset(asset));
    // The download manager is created before the config loader is registered, since a loaded
    // configuration can lead to DownloadAssetForEventType, which uses the manager without a null
    // test.
    downloadManager = std::make_unique<FeatureDownloadManager<BattlePassAsset>>(
        Ref<Component>(this), BattlePassSettings::ImageCachePath, std::move(all), std::nullopt, [](bool isStart) {
            if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
                entrance->CheckStopwatchAsset(isStart, UILoadingType::ASSET_BP);
        });
    RegisterConfigLoader(*this, "BattlePassManager", [this](bool isLoginSuccess) { LoadConfigCloud(isLoginSuccess); });
    RegisterCloudSavePart(*this, BattlePassSettings::CloudKey,
                          {.Build = [this]() -> std::optional<Json> {
                               if (!Data)
                                   return std::nullopt;
                               // While a change waits to be written, the cloud gets the same copy
                               // that the disk will get; otherwise it gets the current record.
                               // Without a record, or if its text does not parse, nothing is
                               // contributed.
                               Result<Json> json = Json::Parse(ToJson(isDataChanged ? DataToSave : Data->Copy()));
                               return json ? std::optional(*std::move(json)) : std::nullopt;
                           },
                           .Apply =
                               [this](const Json& json) {
                                   Result<BattlePassData> read = FromJsonValue<BattlePassData>(json);
                                   // A record that does not read leaves Data and the changed flags
                                   // as they were.
                                   if (!read) {
                                       Error("The cloud's record does not read: " + read.Message());
                                       return;
                                   }
                                   // SetData comes first because SetupDataChanged copies Data into
                                   // DataToSave. In the other order the next save would write the
                                   // record that the cloud's one has just replaced.
                                   SetData(*std::move(read), false, [this] { CheckAfterRefreshSchedule(); });
                                   SetupDataChanged(true);
                               }});
    Saves::AddStep(*this, [this] { saveData(); });
}

void BattlePassManager::OnStart()
{
    // The product may not be found yet at this point; OnClickPurchasePremium searches again while
    // SKU is empty.
    FindProduct();
    ServiceE().OnPurchaseSucceeded.Add(*this, [this](const std::string& sku) { OnPurchaseSucceeded(sku); });
}

void BattlePassManager::OnDestroyed()
{
    if (IsDuplicate())
        return;
    ServiceE().OnPurchaseSucceeded.Remove(*this);
}

void BattlePassManager::OnAppPause(bool paused)
{
    if (!paused)
        return;
    // Every change since the last upload goes now, with or without a linked account.
    const Ref<GameWrapper> wrapper = GameWrapper::Instance();
    // The wrapper's flag is asked here, not isDataChanged: a checkpoint clears isDataChanged once
    // the record goes to disk, while the upload can still be due.
    if (wrapper && wrapper->IsBattlePassDataChanged)
        wrapper->UploadDataToCloudApplicationPause({BattlePassSettings::CloudKey});
    saveData();
}

void BattlePassManager::OnAppQuit()
{
    // The upload is decided before saveData runs, because saveData clears isDataChanged. Swapped,
    // this condition would always be false.
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance(); wrapper && isDataChanged)
        wrapper->UploadDataToCloudApplicationQuitForEditor({BattlePassSettings::CloudKey});
    saveData();
}

DateTime BattlePassManager::Now() const
{
    return Time::Now();
}

void BattlePassManager::FindProduct()
{
    // Takes the first package with the pass's name and turns its cost from hundredths into a
    // decimal text, so 499 becomes "4.99". Without a match SKU and Cost keep their values.
    for (const ShopItemData& item : ServiceE().GetPackages()) {
        if (item.Name == BattlePassSettings::ProductName) {
            SKU = item.SKU;
            Cost = fmt::format("{}", double(item.Cost) / 100);
            return;
        }
    }
}

// Loading.

void BattlePassManager::LoadConfigCache()
{
    std::optional<std::string> schedule;
    std::optional<std::string> types;
    // Both texts must be there, as a schedule is of no use without the event types it refers to.
    // The player's record is loaded below in either case, and pictures are taken from the cache
    // only.
    if (CustomUtils::LoadConfigUtils::CheckCacheConfig(CustomUtils::TimelineConfigV2::ScheduleCachePath, schedule) &&
        CustomUtils::LoadConfigUtils::CheckCacheConfig(BattlePassSettings::NewConfigCachePath, types))
        SetTimelineConfigJson(*schedule, *types, true, [this] { CheckAfterRefreshSchedule(); });
    tryLoadLocalData(true);
}

void BattlePassManager::tryLoadLocalData(bool useCacheAssetOnly)
{
    std::optional<std::string> text = ReadText(BattlePassSettings::LocalDataPath);
    if (text)
        SetData(*text, useCacheAssetOnly, [this] { CheckAfterRefreshSchedule(); });
    else
        SetData(BattlePassData{}, useCacheAssetOnly, [this] { CheckAfterRefreshSchedule(); });
    // This gives DataToSave a valid start without setting isDataChanged, so loading does not count
    // as a change to be written. Both branches above have filled Data by now, which the
    // dereference relies on.
    DataToSave = Data->Copy();
}

void BattlePassManager::LoadConfigCloud(bool isLoginSuccess)
{
    using namespace CustomUtils;
    std::optional<std::string> schedule;
    // Without a successful login no text is passed, and the loader decides whether it still has
    // one to offer. When either of the two loads reports false, the method returns and the
    // timeline stays as it was.
    if (!TimelineConfigV2::LoadScheduleText(isLoginSuccess ? TitleTextFromLogin("all_feature_timeline") : std::nullopt,
                                            schedule))
        return;
    std::optional<std::string> types;
    if (!LoadConfigUtils::CheckCloudConfig(isLoginSuccess ? TitleTextFromLogin(BattlePassSettings::ConfigBackendKey)
                                                          : std::nullopt,
                                           BattlePassSettings::NewConfigCachePath, types))
        return;
    SetTimelineConfigJson(*schedule, *types, false, [this] { CheckAfterRefreshSchedule(); });
}

void BattlePassManager::CheckAfterRefreshSchedule()
{
    // A load can end before the game core is initialised. Then neither the buttons nor the flows
    // are touched.
    const Ref<GameCore> core = GameCore::Instance();
    if (!core || !core->Inited())
        return;
    RefreshBattlePassButtons();
    if (core->IsSessionJustStarted)
        tryCheckBattlePassOnStartGame();
}

void BattlePassManager::tryCheckBattlePassOnStartGame()
{
    // The five flags stand for the final premium reward, old rewards, the announced end, the
    // reminder and the introduction. At the start of a session the first and the last are left
    // out. The same values are repeated twice below and must stay equal, or the queue would be
    // entered for one set of flows and run another.
    if (!BaseBPFlowModule::CanTriggerAnyFlow(false, true, true, true, false))
        return;
    const Ref<BattlePassManager> self(this);
    // Unlike InQueue, this has no fallback: without a queue no flow starts here.
    if (const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance())
        queue->OpenFunction(
            SeqFuncType::BattlePass,
            [self] {
                // The turn may come after the manager is destroyed. It is closed even then, so
                // that it does not hold up the popups behind it.
                if (!self)
                    return SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::BattlePass);
                // Asked again when its turn comes; a flow that no longer applies ends the turn at once.
                if (!self->BaseBPFlowModule::CanTriggerAnyFlow(false, true, true, true, false))
                    return SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::BattlePass);
                self->BaseBPFlowModule::CheckTriggerFlow(false, true, true, true, false);
            },
            true, false);
}

bool BPOldJsonManagement::ShouldChangeDataId(const std::string& dataId,
                                             const CustomUtils::BattlePass::BPTimeline& timeline, std::string& newId)
{
    newId.clear();
    DateTime date;
    std::shared_ptr<BPEvent> event;
    // The conditions run in order: the date is read from the id, then the timeline looks for an
    // event that starts on it and fills in the event. With "x_240315_2", an event that starts on
    // 15 March 2024 gives its own DataId as the new one. On false newId is empty.
    if (dataId.empty() || !CanGetStartDateOfOldDataId(dataId, date) || !timeline.IsStartDateOfAnyEvent(date, event))
        return false;
    newId = event->DataId();
    return true;
}

void BattlePassManager::checkDataBeforeRefreshSchedules()
{
    std::string newId;
    // Needs both the record and the timeline, which are loaded separately. The base runs this hook
    // after either of them arrives, so the later one finds both in place.
    if (!Data || !BPOldJsonManagement::ShouldChangeDataId(PlayingData().DataId, TimelineConfig, newId))
        return;
    Info("Precheck Data: Changing dataId from " + PlayingData().DataId + " to " + newId);
    // Only the id is replaced; the keys, level and claims in the same PlayingData carry over to
    // the event that now bears it.
    PlayingData().DataId = newId;
}

// The pass that the schedule dropped.

void BattlePassManager::RememberPlayingPass(const BPEvent& playing)
{
    // The file is written when the pass changes, not at each check. A pass without its event type
    // is skipped, because the type is written along with it.
    if (playing.DataId() == rememberedDataId || !playing.EventType)
        return;
    rememberedDataId = playing.DataId();
    // ApplyDataToSerialize prepares the event's fields for writing, so it works on a copy and
    // leaves the playing pass alone.
    BPEvent entry = playing;
    entry.ApplyDataToSerialize();
    // The keys are those that RecallLeftPass reads back; change them in both places.
    const Json text(Json::Object{{"Schedules", Json(Json::Array{entry.Write()})},
                                 {"Configs", Json(Json::Array{playing.EventType->Write()})}});
    if (const Status written = Saves::Write(BattlePassSettings::PlayingPassPath, text.Dump()); !written)
        Error("The playing pass is not kept: " + written.Message());
}

std::shared_ptr<BPEvent> BattlePassManager::RecallLeftPass(const std::string& dataId) const
{
    const std::optional<std::string> text = ReadText(BattlePassSettings::PlayingPassPath);
    if (!text)
        return nullptr;
    const Result<Json> json = Json::Parse(*text);
    if (!json)
        return nullptr;
    // One file holds both parts, but FromJson takes the schedule and the event types as separate
    // texts, so the object is split in two again. A local timeline is used, which keeps the
    // recalled pass out of TimelineConfig.
    Json::Object schedule{{"Schedules", (*json)["Schedules"]}};
    Json::Object types{{"Configs", (*json)["Configs"]}};
    BPTimeline remembered;
    remembered.FromJson(Json(std::move(schedule)).Dump(), {Json(std::move(types)).Dump()});
    // The file holds one pass, the last remembered, and the lookup decides whether it is the one
    // asked for. The shared pointer keeps the event alive after the local timeline is gone.
    return remembered.GetEventFromDataId(dataId);
}

// Saving.

void BattlePassManager::SaveBattlePassData()
{
    // The copy and the flag must be in place before the checkpoint is requested, since saveData
    // does nothing while the flag is unset.
    SetupDataChanged(true);
    Saves::RequestCheckpoint();
}

void BattlePassManager::SetupDataChanged(bool isChanged)
{
    // Two flags are kept because disk and cloud are served at different times: this one is cleared
    // by saveData, the wrapper's is not. DataToSave is a copy, so a later change to Data is not
    // saved until this runs again with true.
    isDataChanged = isChanged;
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->IsBattlePassDataChanged = isChanged;
    if (isChanged && Data)
        DataToSave = Data->Copy();
}

void BattlePassManager::saveData()
{
    // The cloud's flag stays set until the record is uploaded.
    if (!isDataChanged)
        return;
    isDataChanged = false;
    if (const Status written = Saves::Write(BattlePassSettings::LocalDataPath, ToJson(DataToSave)); !written)
        Error("The record is not saved: " + written.Message());
}

// Keys, availability and the product.

void BattlePassManager::CheckAddKeysWhenCompleteLevel(int nAnswers)
{
    if (nAnswers == 0 || !BaseBattlePass::IsAvailableForEarnKey())
        return;
    // Keys are added before the save, which copies the record as it stands at that moment.
    AddEarnedKey(BattlePassSettings::GetEarnKeyFromAnswerCount(nAnswers));
    SaveBattlePassData();
}

bool BattlePassManager::isLevelAvailable() const
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    // For whole levels this means at least UnlockLevel: with an unlock level of 20, level 19 gives
    // 19 > 19 and fails, level 20 passes. Without a profile the pass counts as locked.
    return profile && profile->HighestLevel() > BattlePassSettings::UnlockLevel - 1;
}

bool BattlePassManager::extraRemindCondition() const
{
    const Ref<GameCore> core = GameCore::Instance();
    // Reminders start with the day's second session, while CanShowClaimBubble asks for the first,
    // so the two do not meet in one session.
    return core && core->TotalSessionInDay > 1;
}

bool BattlePassManager::CanPushNotif(DateTime date) const
{
    return isLevelAvailable() && TimelineConfig.IsStartDateOfAnyEvent(date);
}

bool BattlePassManager::CanShowClaimBubble() const
{
    const Ref<GameCore> core = GameCore::Instance();
    return core && core->TotalSessionInDay == 1 && core->IsSessionJustStarted && IsDataAndEventTypeAndAssetReady() &&
           IsContainsAnyUnclaimedRewards(false, -1);
}

void BattlePassManager::OnClickPurchasePremium()
{
    if (UIWrapper::IsNoInternet()) {
        UIWrapper::OpenPopupMessage(GameSettings::NOCONNECTION);
        return;
    }
    if (!isAvailableAndInTime())
        return;
    // The packages may have arrived since OnStart, so an empty SKU is looked up once more. The tap
    // is reported whether or not a product was found, but not when the method returned above. The
    // premium itself is granted later, through OnPurchaseSucceeded.
    if (SKU.empty())
        FindProduct();
    if (!SKU.empty())
        ServiceE().PurchasePackage(SKU);
    else
        Error("SKU BP NULL");
    GameE().ButtonTap("btn_battle_pass_buy");
}

void BattlePassManager::OnPurchaseSucceeded(const std::string& sku)
{
    // The event is raised for other packages too, hence the comparison. The empty tests keep a
    // product that was not found from matching a purchase without a SKU.
    if (!sku.empty() && !SKU.empty() && sku == SKU)
        proceedBoughtPremiumAndCloseBuyUI();
}

// The event type is taken by value so that the coroutine owns a share of it while it waits for the
// download, even if the timeline is replaced meanwhile.
Routine BattlePassManager::DownloadAssetForEventType(std::shared_ptr<BPEventType> eventType, bool useCacheAssetOnly)
{
    // The pictures take memory as long as the game runs: a player whom the pass is not open to yet does without them.
    if (!eventType || !isLevelAvailable())
        co_return;
    co_await downloadManager->StartDownloadOrCheckCache(*eventType, useCacheAssetOnly, true, 0, nullptr, false, 0);
}

bool BattlePassManager::IsEventTypeAssetReady(const BPEventType& eventType) const
{
    return downloadManager && downloadManager->IsAssetReady(eventType.EventTypeId());
}

Sprite BattlePassManager::GetTexture(BattlePassAsset asset) const
{
    if (!PlayingConfig || !downloadManager)
        return {};
    return downloadManager->GetSprite(PlayingConfig->EventTypeId(), asset);
}

CustomUtils::RewardEntry BattlePassManager::GetIconTextData(std::string_view name, int amount)
{
    return BattlePassItems::GetIconTextData(name, amount);
}

std::string BattlePassManager::TrackingId() const
{
    return PlayingConfig ? GameSettingsTracking::BattlePassTrackingId(PlayingConfig->EventId, PlayingConfig->StartDate)
                         : std::string();
}

std::string BattlePassManager::Title() const
{
    return PlayingConfig && PlayingConfig->EventType ? PlayingConfig->EventType->Title : std::string();
}

void BattlePassManager::proceedRewardsDictToUserProfile(const RewardMap& rewards)
{
    // The tracking id is taken from PlayingConfig at this moment, so rewards of an ended pass must
    // be granted before another pass takes its place.
    BattlePassItems::proceedRewardsDictToUserProfile(rewards, TrackingId());
}

// Analytics.

void BattlePassManager::trackingCollectPass(const BPEvent& event, bool isFinalReward, int rewardLevel, bool isPremium,
                                            int nDaysSinceFirstTimeCollectReward)
{
    if (!GameE().TrackingCollectPass.HasHandlers())
        return;
    // The id is built from the event passed in, not from PlayingConfig. The final reward is
    // reported as "endgift" and its level is left out; a reward of level 7 is reported as "7".
    GameE().TrackingCollectPass(GameSettingsTracking::BattlePassTrackingId(event.EventId, event.StartDate),
                                isFinalReward ? "endgift" : std::to_string(rewardLevel), isPremium,
                                nDaysSinceFirstTimeCollectReward);
}

void BattlePassManager::trackingTutorialStep(int step)
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    GameE().TutorialDynamicStep(profile ? profile->HighestLevel() : 0,
                                GameSettingsTracking::BattlePassTutorialStep(step));
}

// The flows' choices, as the screens ask them.

bool BattlePassManager::CanTriggerAnyFlow(const BattlePassFlows& flows) const
{
    // The base takes five plain bools, so a swapped pair would still compile. Keep this order the
    // same here and in CheckTriggerFlow.
    return BaseBPFlowModule::CanTriggerAnyFlow(flows.claimFinalPremiumReward, flows.claimOldRewards,
                                               flows.announceEnded, flows.remindToday, flows.canIntroduce);
}

void BattlePassManager::CheckTriggerFlow(const BattlePassFlows& flows)
{
    BaseBPFlowModule::CheckTriggerFlow(flows.claimFinalPremiumReward, flows.claimOldRewards, flows.announceEnded,
                                       flows.remindToday, flows.canIntroduce);
}

std::function<void(Action)> BattlePassManager::zeroCheckFunction()
{
    return [](Action followUp) { InQueue(std::move(followUp)); };
}

// The buttons.

void BattlePassManager::OnUpdate()
{
    BaseBPFlowModule::OnUpdate();
    if (CustomUtils::PerformanceUtils::IsCanUpdate1Second(pointerCheckDelay))
        UIBattlePassButton::ReleaseHiddenPointer();
}

void BattlePassManager::RefreshBattlePassButtons()
{
    for (const Ref<UIBattlePassButton>& button : UIBattlePassButton::All())
        button->CheckEnableButton();
}

void BattlePassManager::checkButtonsAnimation(int key, int level, int lastKey, int lastLevel)
{
    for (const Ref<UIBattlePassButton>& button : UIBattlePassButton::All())
        button->CheckButtonAnimation(key, level, lastKey, lastLevel);
}

void BattlePassManager::triggerArrowForButtons(bool force)
{
    for (const Ref<UIBattlePassButton>& button : UIBattlePassButton::All())
        button->TriggerArrow(force);
}

// The screens.

void BattlePassManager::openMainUI()
{
    // The screen holds the pass's turn of the popup queue, unless another flow has it: a turn queued behind that one
    // would outlive the screen.
    const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance();
    if (queue && (queue->IsRunningFunc(SeqFuncType::NONE) || queue->IsRunningFunc(SeqFuncType::BattlePass)))
        queue->OpenFunction(SeqFuncType::BattlePass);
    // The screen opens in either case; the test above only decides whether it takes a turn.
    UIBattlePass::OpenUI();
}

void BattlePassManager::closeMainUI(bool continueBattlePassFlow)
{
    UIBattlePass::CloseUI();
    // When another flow of the pass follows, the turn is kept for it; otherwise it is given back
    // here.
    if (!continueBattlePassFlow)
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::BattlePass);
}

void BattlePassManager::openPostBPRewardsUI(const RewardMap& rewards)
{
    // The rewards are converted now and captured by value, because the flow may run after the
    // caller's map is gone.
    InQueue([items = BattlePassItems::ToRewardsArray(rewards)] { UIBattlePassPostBPRewards::OpenUI(items); });
}

void BattlePassManager::openIntroduceUI(bool)
{
    InQueue([] {
        // The same popup class serves the introduction and the purchase, and the Init call chooses
        // which of them it shows.
        if (const Ref<UIBattlePassBuyOrIntroducePopUp> popup = UIBattlePassBuyOrIntroducePopUp::OpenUI())
            popup->InitIntroducePopUp();
    });
}

void BattlePassManager::closeIntroduceUI(bool continueBattlePassFlow)
{
    UIBattlePassBuyOrIntroducePopUp::CloseUI();
    if (!continueBattlePassFlow)
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::BattlePass);
}

void BattlePassManager::openEndedUI()
{
    InQueue([] { UIBattlePassEnded::OpenUI(); });
}

void BattlePassManager::openBuyPassUI(bool continueBattlePassFlow)
{
    // From the main screen the screen keeps the queue's turn; a reminder has a turn of its own, which its close ends.
    const Ref<UIBattlePass> screen = UIBattlePass::Find();
    continueBattlePassFlow = continueBattlePassFlow || (screen && screen->Object().IsActive());
    // With the main screen active, a false argument has become true by now: the popup opens
    // directly and endsTurn is false. Without the screen false stays false, so the popup goes
    // through the queue and is told to end the turn when it closes.
    const auto open = [endsTurn = !continueBattlePassFlow] {
        if (const Ref<UIBattlePassBuyOrIntroducePopUp> popup = UIBattlePassBuyOrIntroducePopUp::OpenUI())
            popup->InitBuyPopUp(endsTurn);
    };
    if (continueBattlePassFlow)
        open();
    else
        InQueue(open);
}

void BattlePassManager::openInfoUI()
{
    UIBattlePassInfo::OpenUI();
}

void BattlePassManager::closeBuyPassUIAfterBought()
{
    if (const Ref<UIBattlePassBuyOrIntroducePopUp> popup = UIBattlePassBuyOrIntroducePopUp::Find()) {
        // The popup is looked up, not opened, so a purchase that completes without it shows
        // nothing. A hidden one is still marked as bought, and only an active one is closed.
        popup->SetBoughtPremium();
        if (popup->Object().IsActive())
            popup->Close(false);
    }
}

void BattlePassManager::refreshMainUI()
{
    // Like the mainUI methods below, this does nothing when the screen does not exist, so the
    // flows can call them without a test of their own.
    if (const Ref<UIBattlePass> screen = UIBattlePass::Find())
        screen->InitBattlePass();
}

void BattlePassManager::mainUIScrollToLatestReward(bool isEnding, bool isFinalPremium)
{
    if (const Ref<UIBattlePass> screen = UIBattlePass::Find())
        screen->ScrollToLatestReward(isEnding, isFinalPremium);
}

void BattlePassManager::mainUIAnimateClaimItem(const BPRewardConfig& reward)
{
    if (const Ref<UIBattlePass> screen = UIBattlePass::Find())
        screen->AnimateClaimItemFx(reward);
}

void BattlePassManager::mainUISetDisableInteract(bool disable)
{
    if (const Ref<UIBattlePass> screen = UIBattlePass::Find())
        screen->SetDisableInteract(disable);
}

void BattlePassManager::mainUIAnimateBought()
{
    if (const Ref<UIBattlePass> screen = UIBattlePass::Find())
        screen->AnimateJustBought();
}

void BattlePassManager::setUpTutorialStep(int step)
{
    const Ref<UIBattlePass> screen = UIBattlePass::Find();
    if (!screen)
        return;
    // Step 1 needs no set-up on the screen and falls to the default, as does any number outside 2
    // to 7. A new step needs its case here, or it would pass with no set-up.
    switch (step) {
    case 2: screen->SetUpTutorialStep2_Scrolling(); break;
    case 3: screen->SetUpTutorialStep3_ArrowAtFreeReward(); break;
    case 4: screen->SetUpTutorialStep4_ArrowToKey(); break;
    case 5: screen->SetUpTutorialStep5_ShowInfo(); break;
    case 6: screen->SetUpTutorialStep6_ArrowToPremiumReward(); break;
    case 7: screen->SetUpTutorialStep7_ShowBuyPopUp(); break;
    default: break;
    }
}

} // namespace quorvel
