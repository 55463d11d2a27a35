#pragma once

#include "backend/downloads/FeatureDownloadManager.h"
#include "game/ports/BattlePassPort.h"
#include "progression/pass/BaseBPFlowModule.h"
#include "progression/pass/BattlePassSettings.h"
#include "ui/ports/BattlePassUiPort.h"
#include "utils/animation/RewardFlyItem.h"

#include <memory>
#include <string>

namespace quorvel {

/// The game's battle pass: its unlock level and clock, the two title-data texts with their caches, the record in its
/// file and in the cloud save, the pictures of each pass, the premium product, the keys of a won level, the popup
/// queue and the screens.
class BattlePassManager : public CustomUtils::BattlePass::BaseBPFlowModule,
                          public BattlePassPort,
                          public BattlePassUiPort {
public:
    using RewardMap = CustomUtils::BattlePass::RewardMap;
    using BPRewardConfig = CustomUtils::BattlePass::BPRewardConfig;

    static Ref<BattlePassManager> Instance();
    static const char* GetKeyBattlePassNewConfig() { return BattlePassSettings::ConfigBackendKey; }

    std::string SKU;
    /// The price for display: 499 cents give 4.99, 500 give 5.
    std::string Cost;
    /// More than one level was played today; set by the game for the run.
    bool TotalGameOversInDayGreaterThan2 = false;
    /// The record as it was at its last change; the file and the cloud are written from it.
    CustomUtils::BattlePass::BattlePassData DataToSave;

    // The game's calls.

    void LoadConfigCache() override;
    void LoadConfigCloud(bool isLoginSuccess = true);
    bool IsAvailableForEarnKey() const override { return BaseBattlePass::IsAvailableForEarnKey(); }
    void CheckAddKeysWhenCompleteLevel(int nAnswers) override;
    void SetTotalGameOversInDayGreaterThan2(bool value) override { TotalGameOversInDayGreaterThan2 = value; }
    void SetupDataChanged(bool isChanged);
    void CheckAfterRefreshSchedule();
    bool CanPushNotif(DateTime date) const override;
    void OnClickPurchasePremium();
    bool CanShowClaimBubble() const;
    void ManualResetData() {}
    void ManualResetRewards() {}

    // The screens' calls.

    void RefreshBattlePassButtonsAnimations() override { BaseBattlePass::RefreshBattlePassButtonsAnimations(); }
    void SetShouldCheckTimeReachZero(bool shouldCheck) override
    {
        BaseBPFlowModule::SetShouldCheckTimeReachZero(shouldCheck);
    }
    void RefreshSchedules(Action callback = {}) override { BaseBattlePass::RefreshSchedules(std::move(callback)); }
    void RefreshBattlePassButtons() override;
    bool CanAnimEarnNewRewardForButtons() const override { return BaseBattlePass::CanAnimEarnNewRewardForButtons(); }
    using BaseBPFlowModule::CanTriggerAnyFlow;
    using BaseBPFlowModule::CheckTriggerFlow;
    bool CanTriggerAnyFlow(const BattlePassFlows& flows) const override;
    void CheckTriggerFlow(const BattlePassFlows& flows) override;

    /// The downloaded picture of the playing pass's type; none when it is not there.
    Sprite GetTexture(BattlePassAsset asset) const;
    Sprite GetSprite(BattlePassAsset asset) const { return GetTexture(asset); }
    static CustomUtils::RewardEntry GetIconTextData(std::string_view name, int amount);
    /// The playing pass's tracking id: its type, "_" and its start day as yyyyMMdd.
    std::string TrackingId() const;
    std::string Title() const;

    void SaveBattlePassData() override;
    DateTime Now() const override;

protected:
    void OnRegistered() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    void checkDataBeforeRefreshSchedules() override;
    Routine DownloadAssetForEventType(std::shared_ptr<CustomUtils::BattlePass::BPEventType> eventType,
                                      bool useCacheAssetOnly) override;
    bool IsEventTypeAssetReady(const CustomUtils::BattlePass::BPEventType& eventType) const override;
    void checkButtonsAnimation(int key, int level, int lastKey, int lastLevel) override;
    bool isLevelAvailable() const override;
    bool extraIntroduceCondition() const override { return TotalGameOversInDayGreaterThan2; }
    bool extraRemindCondition() const override;
    void trackingCollectPass(const CustomUtils::BattlePass::BPEvent& event, bool isFinalReward, int rewardLevel,
                             bool isPremium, int nDaysSinceFirstTimeCollectReward) override;
    void trackingTutorialStep(int step) override;
    int tutorialStepCount() const override { return BattlePassSettings::TutorialStepCount; }
    void setUpTutorialStep(int step) override;
    std::shared_ptr<CustomUtils::BattlePass::BPEvent> RecallLeftPass(const std::string& dataId) const override;
    void RememberPlayingPass(const CustomUtils::BattlePass::BPEvent& playing) override;

    void openMainUI() override;
    void openPostBPRewardsUI(const RewardMap& rewards) override;
    void openIntroduceUI(bool continueBattlePassFlow) override;
    void openEndedUI() override;
    void openBuyPassUI(bool continueBattlePassFlow) override;
    void openInfoUI() override;
    void closeMainUI(bool continueBattlePassFlow) override;
    void closeIntroduceUI(bool continueBattlePassFlow) override;
    void closeBuyPassUIAfterBought() override;
    void refreshMainUI() override;
    void mainUIScrollToLatestReward(bool isEnding, bool isFinalPremium) override;
    void mainUIAnimateClaimItem(const BPRewardConfig& reward) override;
    void mainUISetDisableInteract(bool disable) override;
    void mainUIAnimateBought() override;
    void proceedRewardsDictToUserProfile(const RewardMap& rewards) override;
    std::function<void(Action)> zeroCheckFunction() override;
    void triggerArrowForButtons(bool force) override;

    void OnUpdate() override;

private:
    void tryLoadLocalData(bool useCacheAssetOnly);
    void tryCheckBattlePassOnStartGame();
    void saveData();
    void FindProduct();
    void OnPurchaseSucceeded(const std::string& sku);

    bool isDataChanged = false;
    float pointerCheckDelay = 0;
    std::string rememberedDataId;
    std::unique_ptr<FeatureDownloadManager<BattlePassAsset>> downloadManager;
};

/// The records saved under the older form of data id.
namespace BPOldJsonManagement {

/// The old data id form, a prefix, "_", yyMMdd, "_" and a suffix (bp_230515_2), read for its date.
bool CanGetStartDateOfOldDataId(std::string_view dataId, DateTime& date);
/// Whether a record under an old data id belongs to the pass of the timeline that starts on that id's date; `newId`
/// is then that pass's data id, and otherwise empty.
bool ShouldChangeDataId(const std::string& dataId, const CustomUtils::BattlePass::BPTimeline& timeline,
                        std::string& newId);

} // namespace BPOldJsonManagement

} // namespace quorvel
