#pragma once

#include "backend/downloads/FeatureDownloadManager.h"
#include "engine/core/Event.h"
#include "events/weekly/WERecords.h"
#include "events/weekly/WESettings.h"
#include "game/ports/WeeklyEventPort.h"
#include "services/GameVersion.h"
#include "ui/ports/WeeklyEventUiPort.h"
#include "utils/features/FeatureManagement.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

class BoardPieces;

/// The images of a block event type; each name + ".png" is a file of the type's picture folder.
enum class BlockAsset {
    background_normal,
    background_1_2,
    background_ipad,
    top_decor,
    big_stage1,
    big_stage2,
    big_stage3,
    big_stage4,
    small_stage1,
    small_stage2,
    small_stage3,
    small_stage4,
    tutorial1,
    tutorial2,
    icon_button,
    icon_ingame,
    icon_small,
};

/// The images of a mole event type.
enum class MoleAsset {
    background_normal,
    background_1_2,
    background_ipad,
    event_completed,
    mainscreen_icon,
    mole_gold_body,
    mole_gold_hat,
    mole_gold_head,
    mole_gold_hand_1,
    mole_gold_hand_2,
    mole_gold_broom,
    mole_normal_body,
    mole_normal_hat,
    mole_normal_head,
    mole_normal_hand_1,
    mole_normal_hand_2,
    top_decor,
    tutorial_wam_1,
    tutorial_wam_2,
    tutorial_wam_3,
    wheel_mole,
    wheel_inner,
    wheel_circle,
    wheel_circle_decor,
    wheel_lower_body,
};

std::string AssetName(BlockAsset asset);
std::string AssetName(MoleAsset asset);

/// The wheel screen's panels.
enum class WheelPanel { Wheel, Prize, WinMore, End };

/// The weekly event: which occurrence of the shared schedule is current, its saved progress, and the rules of its two
/// kinds (the block milestones and the moles with their lucky wheel).
class WEManager
    : public CustomUtils::FeatureManagement::FeatureManagement<WEManager, WEEvent, WEEventType, WEData, WEPlayingData>,
      public WeeklyEventPort,
      public WeeklyEventUiPort {
public:
    WEManager();
    ~WEManager() override;

    static constexpr const char* FileMoleDataSave = "mole_data_local";
    /// The most gifts or prizes that ads may double in one occurrence.
    static constexpr int MaxDoubleRewardTimes = 4;

    // The old preference keys, read only to take the older version's state over.
    static constexpr const char* KeyBlockLatestDate = "block_event_latest_date";
    static constexpr const char* KeyBlockMilestones = "block_event_milestones";
    static constexpr const char* KeyBlockProgress = "block_event_progress";
    static constexpr const char* KeyBlockReset = "block_event_reset";
    static constexpr const char* KeyX2RewardTimes = "weekly_event_x2_reward_times_key";
    static constexpr const char* KeyBlockTutorialView = "block_event_tutorial_view";
    static constexpr const char* KeyBlockTutorialProgressView = "block_event_tutorial_progress_view";
    static constexpr const char* KeyBlockTutorialRewardReceive = "block_event_tutorial_reward_receive";
    static constexpr const char* KeyBlockTutorialComplete = "block_event_tutorial_complete";
    static constexpr const char* KeyBlockTutorialWinMore = "block_event_tutorial_win_more";
    static constexpr const char* KeyIsDoneShowTutorial = "IsDoneShowTutorialKey";
    static constexpr const char* KeyDatetimeStartWeeklyEvent = "DatetimeStartWeeklyEventKey";
    static constexpr const char* KeyNumberEventCompleted = "NumberEventCompletedKey";
    static constexpr const char* KeyNumberEventProcess = "NumberEventProcessKey";
    static constexpr const char* KeyNumberTokenCollectedInLevel = "NumberTokenCollectedInLevelKey";
    static constexpr const char* KeyTutorialPopup = "TutorialPopupKey";
    static constexpr const char* KeyTutorialWapComplete = "TutorialWapCompleteKey";
    static constexpr const char* KeyTutorialWapSpinMore = "TutorialWapSpinMoreKey";

    /// Every picture of each kind, and those that a type can do without.
    static const std::vector<BlockAsset>& BlockAllAssetsDownload();
    static const std::vector<BlockAsset>& BlockOptionalAssets();
    static const std::vector<MoleAsset>& MoleAllAssetsDownload();
    static const std::vector<MoleAsset>& MoleOptionalAssets();
    /// The background that fits a screen of that width over height.
    static BlockAsset BackgroundFor(float aspect);

    // Raised for the screens.

    /// The wheel spins to that slot; the prize is already granted.
    Event<int /*slotIndex*/, const RewardChance&> OnSpinStarted;
    Event<WheelPanel> OnWheelPanel;
    /// The prize doubled by an ad: the prize panel shows twice the value.
    Event<const RewardChance&> OnPrizeDoubled;
    /// The gift popup shows this amount, doubled after its ad.
    Event<int /*amount*/> OnGiftAmountShown;
    /// Shows or hides the tutorial hint on every weekly-event button.
    Event<bool> OnButtonTutorialHint;
    /// The wheel shows or hides its tutorial pointer.
    Event<bool> OnWheelTutorialPointer;

    // The configuration and the cloud save.

    void LoadConfigCloud();
    void SetQCCloudData(const std::string& blockStringData, const std::string& moleStringData);
    /// "MoleEventData" in the cloud: tells a later download that "WeeklyEvent" holds the current format.
    static VersionChecker Version2IData() { return {.Version = 2}; }
    /// The record as uploaded under "WeeklyEvent": the same JSON as the file.
    std::optional<Json> CloudRecord() const;

    // Questions.

    bool IsEventMole() const;
    bool IsEventBlock() const { return !IsEventMole(); }
    bool IsWaitingState() const { return _isWaitingState; }
    bool IsPlayingState() const { return _isPlayingState; }
    bool IsEndedState() const { return !_isWaitingState && !_isPlayingState; }
    bool IsWeeklyEventFTUEAvailable() const;
    bool IsOutOfEventCompletely() const;
    bool IsCanShowButton() const;
    bool IsAvailableForBlockGameplay() const override;
    bool IsAvailableForMoleGameplay() const override;
    bool CanPushNotif(DateTime date) const override;
    bool CanPushNotifMole(DateTime date) const override;
    /// The occurrence whose progress is held: the current one, or the one that just ended.
    std::shared_ptr<WEEvent> HeldEvent() const;
    /// Its type, from the progress's own copy when the schedule no longer has it.
    std::shared_ptr<WEEventType> HeldType() const;
    /// To the current occurrence's start and end on the schedule's clock; 0 once passed, or without one.
    double SecondsToStart() const;
    double SecondsToEnd() const;
    WEData& GetData() { return *Data; }
    const WEPlayingData& Playing() const { return Data->PlayingData; }

    // The button and the screens.

    void OnClick_Button();
    void OnGameWE_ShowInfo(bool isAutoStart);
    void OnGameWE_OpenMainUI();
    void OnGameWE_CloseMainUI();
    void CheckForOpenInfoFirstTime();
    void CheckClaimTutorialForButtonMole();
    void CheckForDynamicTutorialEarnRewardFirstTime();
    /// A button says that it shows the tutorial hint, or that its hint has closed. A hint raised by a queued flow holds
    /// that flow until it closes, so that no other popup or pointer comes over its panel; closed by a press of the
    /// button, it leaves the flow to the screen that the press opens, which ends it as it closes.
    void SetButtonTutorialHintShown(bool isShown, bool isPressed = false);

    // The record and its tutorial steps.

    void SaveWEData();
    static std::string DynamicTrackingToDataString(const std::string& name);
    void CheckTrackDynamicBlockView();
    void CheckTrackDynamicBlockProgressView();
    void CheckTrackDynamicBlockRewardReceive();
    void CheckTrackDynamicBlockComplete();
    void CheckTrackDynamicBlockWinMore();
    void CheckTrackDynamicWamTutoview();
    void CheckTrackDynamicWamEnoughtoken();
    void CheckTrackDynamicWamSpin();
    void CheckTrackDynamicWamComplete();
    void CheckTrackDynamicWamSpinMore();

    // The older version's state.

    /// A record made from the old preferences and the old mole save; none when that fails.
    std::optional<WEData> applyFromOldPrefsData(const std::optional<OldMoleDataSave>& oldMoleSave) const;
    static std::optional<OldMoleDataSave> loadMoleDataSaveOld();
    static void WriteOldCloudToPrefs(const OldQCWeeklyEventData& block, const OldQCMoleEventData& mole);

    // Developer operations.

    void CheatResetAllData();
    void CheatResetEventData();
    void CheatAddBlockProgress(int n);
    void CheatFinishCurrentMilestone();
    void CheatInitMoleCheat() {}

    // The block milestones.

    int GetMilestonesIndex() const;
    int GetMilestonesLength() const;
    int GetTotalBlockOfEarnedMilestones() const;
    int GetCurrentCalculatedBlock() const;
    int GetCurrentRequiredBlock() const;
    std::string GetBlockOverRequiredString() const;
    float GetBlockOverRequiredProgress() const;
    int GetCurrentGiftAmount() const;
    bool IsCanEarnRewardOfCurrentMilestone() const;
    bool IsOutOfMilestones() const;
    bool IsCanWatchForDoubleReward() const;
    int DoubleRewardTimesLeft() const;
    bool IsCanStillWatchForResetEvent() const;
    bool IsOutOfWatchsToResetEvent() const;
    int LastGiftAmount() const { return _lastGiftAmount; }

    void AddBlockProgress(int blockProgress) override;
    void checkWhenOpenMainUIBlock();
    void OnClickBlock_CollectReward();
    void ApplyWatchAdX2BlockRewardSuccess();
    void ApplyWatchAdResetBlockEventSuccess();
    void OnClickBlock_CloseWinMore();

    // The moles and the lucky wheel.

    int GetCurrentSpinIndex() const;
    int GetSpinLength() const;
    int GetNumberToken() const;
    int GetTotalTokenCollected() const { return GetNumberToken(); }
    int GetCurrentSpinCost() const;
    bool IsEnoughTokenToSpin() const;
    bool IsOutOfSpin() const;
    std::string GetTokenOverSpinCostString() const;
    float GetTokenOverSpinCostProgress() const;
    int GetWatchDoubleRewardTimesRemaining() const;
    bool IsStillCanWatchForToken() const;
    bool IsEnableButtonWatchAds() const;
    bool IsCanShowSpinTutorial() const;
    bool IsNotDoneMoleTutorial() const;
    const RewardChance& LastSpinnedReward() const { return _lastSpinnedReward; }

    void InitMoleDataNewLevel() override;
    void ResetNumberTokenCollectedInLevel() override;
    int GetCountdownCurrentMole(int index) const override;
    void MinusMoleCountdown() override;
    void SetupMoleType(MoleType moleType) override;
    void SetupMoleData(int index, const MoleData& data) override;
    void CollectToken(MoleType type) override;
    void TrackEventV2ItemAndReset() override;
    void AddToken(int token);
    void checkMoleDataNewLevel();

    void OnClick_Spin();
    void OnClick_Collect();
    void OnClick_CollectX2() { OnClick_Collect(); }
    void ApplyWatchAdX2MoleRewardSuccess();
    void ApplyWatchAdTokenSuccess();
    void ApplyWatchAdResetMoleEventSuccess();
    void CheckMoleTutorial();
    /// The wheel's spin animation has ended: a token ad may be offered again.
    void OnSpinAnimationEnded();

    // What the board asks.

    MoleRules PlayingEventType() const override;
    std::vector<MoleData> MoleDataIns() const override;
    bool IsShowedMoleGold() const override;
    Sprite GetSpriteIconIngame() const override;
    void StartBlockEffect(SceneObject& tile) override;
    void CreateMoles(SceneObject& parent, int slots) override;
    void DropMoles() override;
    void SetMoleActive(int slot, bool isActive) override;
    void SetPositionMole(int slot, Vec2 position, float scale, const MoleData& data, float delay, bool isHit) override;
    void SetupTimeSwipeCountdown() override;
    void SetupLayer(bool isUseBulleyes) override;
    void ShowMoleToken(int slot, Vec2 position, float scale, MoleType type) override;

    // The screens' names for their rewarded ads.

    std::string ScreenNameOfTrackRewardedAdsFor_WatchReset() const override;
    std::string ScreenNameOfTrackRewardedAdsFor_WatchX2() const override;
    std::string ScreenNameOfTrackRewardedAdsFor_WatchToken() const override;

    // Images of the current type.

    Sprite GetSprite(BlockAsset asset) const;
    Sprite GetSprite(MoleAsset asset) const;

    /// For tests and the developer panel: the clock that the schedule is read on.
    std::optional<DateTime> fixedNow;

protected:
    DateTime Now() const override;
    bool needWaitForOldEvent() override { return false; }
    std::string localDataPath() const override { return WESettings::LocalDataPath; }
    void saveCloudData() override;
    bool CheckAssetCache(const WEEventType& eventType) override;
    std::shared_ptr<const CustomUtils::Wrapper<bool>> DownloadAsset(const WEEventType& eventType) override;
    bool IsEventTypeAssetReady(const WEEventType& eventType) const override;
    std::string LogString(const std::string& input) const override;
    void checkAfterRefreshSchedule() override;
    void checkBeforeRefreshSchedule() override;
    void setIsDataChanges(bool needSave) override;

    void OnRegistered() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    WEPlayingData& Progress() { return Data->PlayingData; }
    const WEPlayingData& Progress() const { return Data->PlayingData; }
    /// The held type, or a blank one, so that questions asked after the end still answer.
    const WEEventType& Type() const;
    std::string TrackingId() const;
    std::string TrackingId(int n) const;
    /// The downloader of the type's kind.
    IFeatureDownloadManager& DownloaderOf(const WEEventType& eventType) const;

    void HandleCheckWEFirstTrigger(int finishedLevel);
    void checkApplyFromQCCloudData();
    void checkTrackDynamic(std::vector<std::string>& list, const std::string& name);
    /// The action of the hint's queued flows; one that owns its flow holds it while the hint shows.
    void showButtonTutorialHint(bool ownsFlow);
    void applyCollectBlockReward(bool isWatchedAds);
    /// The gift popup is open on a gift of an occurrence whose record the next occurrence has replaced.
    bool isShownGiftOfEndedOccurrence() const;
    void OnGameWEMole_StartSpin();
    int generateSpinReward(bool isTutorialSpin) const;
    void proceedReward(const RewardChance& reward, int multiplier, const std::string& source);
    void WriteFile();

    std::optional<std::string> _qcBlockTempStringData;
    std::optional<std::string> _qcMoleTempStringData;
    bool _checkedTimelineFirstTime = false;
    bool _isWaitForReSyncData = false;
    float _update = 1;
    bool _isWaitingState = false;
    bool _isPlayingState = false;
    bool _isButtonHintShown = false;
    bool _isButtonHintHoldingFlow = false;
    bool _isHintFlowPassedToScreen = false;
    RewardChance _lastSpinnedReward;
    int _lastGiftAmount = 0;
    /// The gift that the popup shows, with the occurrence it was earned in. Should the next occurrence replace that
    /// one's record while the popup is open, the gift is paid as shown, once.
    struct ShownGift {
        std::string occurrence;
        std::shared_ptr<WEEvent> event;
        int amount = 0;
    };
    std::optional<ShownGift> _shownGift;
    /// The record changed since the file was last written.
    bool isFileBehind = false;
    std::unique_ptr<BoardPieces> pieces;
    /// Each asks for the one background that fits the screen the game started on.
    std::unique_ptr<FeatureDownloadManager<MoleAsset>> _moleDownloadManager;
    std::unique_ptr<FeatureDownloadManager<BlockAsset>> _blockDownloadManager;
};

} // namespace quorvel
