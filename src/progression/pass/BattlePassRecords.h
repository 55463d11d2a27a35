#pragma once

#include "engine/data/OrderedMap.h"
#include "engine/data/Record.h"
#include "utils/timeline/TimelineConfig.h"

#include <string>
#include <string_view>
#include <vector>

// The battle pass's records: the player's saved state, the event types with their reward tracks, and the reward texts
// that the tracks are written in.

namespace quorvel::CustomUtils::BattlePass {

class BPEventType;

/// Item name -> amount, in the order the items were first met; reward popups list them in this order.
using RewardMap = OrderedMap<std::string, int>;

/// One reward as its text gives it: a single item (Coins:100), a named bundle (Box1:{Coins:100,Hints:2}) or a nameless
/// one ({Coins:100,Hints:2}, or Coins:100,Hints:2).
struct BPRewardConfig {
    bool IsMultiReward = false;
    /// Empty for a bundle written without a name.
    std::string RewardName;
    /// 0 for a bundle.
    int SingleRewardAmount = 0;
    /// Always filled: a single reward holds its one entry here too.
    RewardMap MultiRewards;
    bool IsFinalPremiumReward = false;
    bool IsPremium = false;
    /// Index of its reward pair; -1 for the final premium reward.
    int RewardLevel = 0;

    /// Throws std::invalid_argument for an amount that is no integer, or a single reward whose name is not its item's.
    BPRewardConfig& FromRawString(std::string_view text = "Undefined:1");
    std::string ToRawString() const;
    std::string ToString() const { return ToRawString(); }
    void SetMetadata(bool isFinalPremiumReward, bool isPremium, int rewardLevel);
};

/// One level of the track: "keys|normal|premium".
struct BPRewardPairConfig {
    int KeyRequire = 0;
    BPRewardConfig NormalReward;
    BPRewardConfig PremiumReward;

    /// Throws std::invalid_argument for fewer than three parts or a key count that is no integer.
    BPRewardPairConfig& FromRawString(std::string_view text);
    std::string ToRawString() const;
};

/// The player's state in one pass. The four waiting flags are worked out again from the schedule at every check, so
/// the copy that is saved never carries them.
struct BattlePassPlayingData {
    /// The scheduled pass this state belongs to; empty in a new state.
    std::string DataId;
    /// Keys towards the next level.
    int Key = 0;
    /// The highest reward pair unlocked; level 0 is open from the start.
    int Level = 0;
    int LastKeyUI = 0;
    int LastLevelUI = 0;
    int LastKeyBtn = 0;
    int LastLevelBtn = 0;
    bool Premium = false;
    /// By level index: above 0 means claimed; a missing index is unclaimed.
    std::vector<int> ClaimedNormals;
    std::vector<int> ClaimedPremiums;
    bool FinalClaimed = false;
    bool Introduced = false;
    /// Pass days, counted from its start.
    int RemindedDay = 0;
    int BubbleClosedDay = 0;
    int FirstTimeCollectRewardDay = -1;
    bool IsWaitingForClaimOldRewards = false;
    /// Informational: a newer pass is in time while this one waits for its ending.
    bool IsWaitingForNewBattlePass = false;
    bool IsWaitingForAnnounceEnded = false;
    bool IsWaitingForClaimFinalPremiumReward = false;

    /// Every field but the four waiting flags, which stay false.
    BattlePassPlayingData Copy() const;
    bool IsClaimed(int level, bool isPremium) const;
    /// Up to `customLevel`, or `Level` for -1. The final reward counts whatever the level.
    bool IsContainsUnclaimedRewards(const BPEventType& eventType, bool includeFinalReward, int customLevel) const;
    bool IsContainUnclaimedFinalPremiumReward() const { return Premium && !FinalClaimed; }
    /// The rewards of the asked tracks sorted by level, then the final reward where it applies.
    std::vector<BPRewardConfig> GetTotalRewards(const BPEventType& eventType, bool unclaimedOnly,
                                                bool checkReachedLevel, bool addNormalRewards, bool addPremiumRewards,
                                                bool addFinalPremium, bool checkIsBoughtPremium, int customLevel) const;
    /// The unclaimed premium track up to the level and the final reward, unboxed.
    RewardMap GetAllUnclaimedRewardsUnboxed(const BPEventType& eventType, bool checkIsBoughtPremium) const;
    bool IsPlayerClaimedAnyReward() const;
    void SetClaimedAllRewards(const BPEventType& eventType, bool includeFinalPremiumReward);
    void ManualResetRewards() {}
    int GetNDaySince1stTimeCollectAnyReward(const class BPEvent& playingConfig, DateTime now) const;
};
QUORVEL_RECORD(BattlePassPlayingData, DataId, Key, Level, LastKeyUI, LastLevelUI, LastKeyBtn, LastLevelBtn, Premium,
               ClaimedNormals, ClaimedPremiums, FinalClaimed, Introduced, RemindedDay, BubbleClosedDay,
               FirstTimeCollectRewardDay, IsWaitingForClaimOldRewards, IsWaitingForNewBattlePass,
               IsWaitingForAnnounceEnded, IsWaitingForClaimFinalPremiumReward)

/// The player's saved battle-pass record: the local file and, wrapped, the cloud's "BattlePassData".
struct BattlePassData {
    bool Tutorial = false;
    /// Entry step - 1 is 1 once that step (from 1) is done; gaps hold 0.
    std::vector<int> TutorialSteps;
    BattlePassPlayingData PlayingData;

    BattlePassData Copy() const { return {Tutorial, TutorialSteps, PlayingData.Copy()}; }
};
QUORVEL_RECORD(BattlePassData, Tutorial, TutorialSteps, PlayingData)

/// A pass's event type: the shared fields, the reward track and the screens' texts.
class BPEventType : public TimelineConfigV2::EventType<BPEventType> {
public:
    std::vector<std::string> rewards;
    std::string finalPremiumReward;
    std::string remindDayPercents;
    std::string Title;
    std::string KeyName;
    std::string TutDes01;
    std::string TutDes02;
    std::string TutDes03;
    std::string ThemeStyle;

    // Derived from the three reward texts.
    std::vector<BPRewardPairConfig> Rewards;
    BPRewardConfig FinalPremiumReward;
    std::vector<float> RemindDaysPercents;

    /// Throws std::invalid_argument for a text that does not read, which drops the whole text of types.
    void ApplySerializeDataToData() override;

    int GetKeyRequireAtLevel(int level) const;
    const BPRewardConfig& GetReward(int level, bool isPremium) const;
    const BPRewardConfig& GetNormalRewardAtLevel(int level) const { return GetReward(level, false); }
    const BPRewardConfig& GetPremiumRewardAtLevel(int level) const { return GetReward(level, true); }

protected:
    void applySerializeDataFromDefaultConfig(const BPEventType& defaultConfig) override;
    void readOwn(const Json& object) override;
    void writeOwn(Json::Object& object) const override;
};

/// One scheduled pass.
class BPEvent : public TimelineConfigV2::EventConfig<BPEventType> {
public:
    int TotalNDaysBattlePass() const { return TotalNDays(); }
    /// The reminder days, each fraction of the pass's length rounded half to even.
    std::vector<int> RemindDays() const;
    int CalculateNDaysPassedFromPercent(float percent) const;
    static int CalculateNDaysPassedFromPercentCustom(int nDays, float percent);
};

using BPTimeline = TimelineConfigV2::TimelineConfig<BPEvent, BPEventType>;

/// The sum of the rewards' items, bundles opened, in the order each name was first met.
RewardMap UnboxRewards(const std::vector<BPRewardConfig>& rewards);
RewardMap UnboxRewards(const BPRewardConfig& reward);

} // namespace quorvel::CustomUtils::BattlePass
