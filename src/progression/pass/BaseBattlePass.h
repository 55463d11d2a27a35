#pragma once

#include "engine/core/DateTime.h"
#include "engine/motion/Routine.h"
#include "progression/pass/BattlePassRecords.h"
#include "utils/singletons/Singleton.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::CustomUtils::BattlePass {

/// The reusable engine of a battle pass: the schedule, the choice of the pass the player is in, and the player's keys,
/// levels, claims and premium in it. What depends on the game (its clock, unlock level, saving, pictures, screens and
/// analytics) is left to the subclass.
///
/// The playing pass is chosen at once, inside the call that asks for a check; only the pictures' download waits across
/// frames, and the callbacks held for the check run when it ends. One check runs at a time.
class BaseBattlePass : public SingletonMono<BaseBattlePass> {
public:
    BPTimeline TimelineConfig;
    /// The pass in schedule, or an ended one whose ending flow is still due.
    std::shared_ptr<BPEvent> PlayingConfig;
    std::optional<BattlePassData> Data;

    // Loading.

    void SetTimelineConfigJson(const std::string& schedulesJson, const std::string& eventTypesJson,
                               bool useCacheAssetOnly, Action callback);
    /// A text that does not read gives a new record.
    void SetData(std::string_view dataJson, bool useCacheAssetOnly, Action callback);
    void SetData(BattlePassData record, bool useCacheAssetOnly, Action callback);
    void RefreshSchedules(Action callback = {});
    BattlePassPlayingData& PlayingData() { return Data->PlayingData; }
    const BattlePassPlayingData& PlayingData() const { return Data->PlayingData; }

    // Readiness and availability.

    bool IsDataReady() const { return Data.has_value(); }
    bool IsEventTypeAndAssetReady() const;
    bool IsDataAndEventTypeAndAssetReady() const { return IsDataReady() && IsEventTypeAndAssetReady(); }
    bool IsAvailableForEarnKey() const;
    bool IsButtonAvailable() const;
    bool IsWaitingForClaimOldRewards() const;
    bool IsWaitingForAnnounceEnded() const;
    bool IsWaitingForClaimFinalPremiumReward() const;
    bool IsIntroduced() const { return Data && Data->PlayingData.Introduced; }
    bool IsPremiumBought() const { return Data && Data->PlayingData.Premium; }
    bool IsLevelAvailable() const { return isLevelAvailable(); }
    bool CanIntroduce() const;
    bool CanRemindToday() const;
    bool IsTodayIsBubbleClosedDay() const;
    bool CanAnimEarnNewRewardForButtons() const;
    bool IsNeverDoneTutorial() const { return Data && !Data->Tutorial; }
    bool CanForceContinueTutorial() const { return Data && Data->PlayingData.Introduced && !Data->Tutorial; }

    // Keys, levels and days.

    void AddEarnedKey(int n);
    void RefreshKeyAndLevel();
    bool IsReachedAllLevel() const { return IsReachedAllLevel(PlayingData().Level); }
    bool IsReachedAllLevel(int level) const;
    int GetMaxlevel() const;
    int GetNextLevel() const;
    int GetKeyRequire(int level) const;
    int GetKeyRequireNextLevel() const;
    int GetKeyRequireNextLevel(int level) const { return GetKeyRequire(level + 1); }
    int GetKeyRequireFinalLevel() const;
    TimeSpan GetTimeLeft() const;
    int GetNDaysPassed() const;
    float GetPercentNDaysPassed() const;

    // Rewards and claims.

    /// None when not ready.
    std::optional<BPRewardConfig> GetReward(int level, bool isPremium, bool isFinal) const;
    RewardMap GetUnBoxedRewards(int level, bool isPremium, bool isFinal) const;
    RewardMap UnboxFinalPremiumReward() const;
    std::vector<BPRewardConfig> GetTotalRewards(bool unclaimedOnly, bool checkReachedLevel, bool addNormalRewards,
                                                bool addPremiumRewards, bool addFinalPremium, bool checkIsBoughtPremium,
                                                int customLevel) const;
    std::vector<BPRewardConfig> GetAllUnclaimedRewards() const;
    RewardMap GetAllUnclaimedUnboxedRewards() const;
    RewardMap GetAllPremiumRewards() const;
    RewardMap GetPremiumUnclaimedRewardsToCurrentLevel(bool checkIsBoughtPremium) const;
    std::optional<BPRewardConfig> GetLatestUnclaimedReward(int customLevel) const;
    std::optional<BPRewardConfig> GetEarliestUnclaimedReward(int customLevel) const;
    bool IsContainsAnyUnclaimedRewards(bool includeFinalPremiumReward, int customLevel) const;
    bool IsRewardAvailableForClaim(int level, bool isPremium, bool isFinal) const;
    void ApplyEarnReward(int level, bool isPremium, bool isFinal);
    void ApplyPremium();
    void ResetBattlePass();

    // Introduction, reminders, bubble and animation marks.

    void ApplyIntroduced();
    void ApplyRemindedToday();
    void ApplyBubbleClosedToday();
    void ApplyAnimatedKeyAndLevel();
    void ApplyAnimatedKeyAndLevelButton();
    void RefreshBattlePassButtonsAnimations();

    // The tutorial, whose steps count from 1.

    bool IsDoneTutorialStep(int step) const;
    void ApplyDoneTutorialStep(int step);
    void CheckForContinueTutorial();
    void CheckApplyDoneTutorialStepAndContinueTutorial(int step);

    virtual void SaveBattlePassData() = 0;
    virtual void RefreshBattlePassButtons() = 0;
    virtual DateTime Now() const = 0;

protected:
    void checkAfterSetDataOrConfig(bool useCacheAssetOnly, Action callback);
    void applyClaimFirstRewardToday();
    void applyDoneTutorial();
    void trackingCollectPass(const BPEvent& event, const std::vector<BPRewardConfig>& rewards, int nDays);
    void trackingCollectPass(const BPEvent& event, const BPRewardConfig& reward, int nDays);
    int getNDaySince1stTimeCollectAnyReward() const;
    bool isAvailableAndInTime() const;
    bool canRemindToday() const;

    /// Runs before every check that follows new data or configuration.
    virtual void checkDataBeforeRefreshSchedules() {}
    virtual Routine DownloadAssetForEventType(std::shared_ptr<BPEventType> eventType, bool useCacheAssetOnly);
    virtual bool IsEventTypeAssetReady(const BPEventType&) const { return true; }
    virtual void checkButtonsAnimation(int key, int level, int lastKey, int lastLevel) = 0;
    virtual bool isLevelAvailable() const = 0;
    virtual bool extraIntroduceCondition() const = 0;
    virtual bool extraRemindCondition() const = 0;
    virtual std::string LogString(std::string_view input) const;
    virtual void trackingCollectPass(const BPEvent& event, bool isFinalReward, int rewardLevel, bool isPremium,
                                     int nDaysSinceFirstTimeCollectReward) = 0;
    virtual void trackingTutorialStep(int step) = 0;
    virtual int tutorialStepCount() const = 0;
    virtual void setUpTutorialStep(int step) = 0;
    /// A pass the player was in that the schedule no longer lists, as the game remembers it; none when it does not.
    /// Its ending flow then still runs, so that nothing won in it is lost.
    virtual std::shared_ptr<BPEvent> RecallLeftPass(const std::string& dataId) const { return nullptr; }
    /// The pass that the player is now in, for RecallLeftPass.
    virtual void RememberPlayingPass(const BPEvent&) {}

    void Info(std::string_view line) const;
    void Error(std::string_view line) const;

private:
    struct HeldCallback {
        std::string id;
        Action action;
    };

    void refreshSchedules(bool useCacheAssetOnly, Action callback, std::string id = {});
    void choosePlayingPass();
    void markEnded(std::shared_ptr<BPEvent> ended);
    Routine finishRefresh(bool useCacheAssetOnly);
    bool doApplyEarnItem(int level, bool isPremium);
    int today() const;

    bool _isRefreshing = false;
    bool inSchedule = false;
    std::vector<HeldCallback> _callbackAfterRefreshSchedules;

    friend class BaseBPFlowModule;
};

} // namespace quorvel::CustomUtils::BattlePass
