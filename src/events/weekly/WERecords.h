#pragma once

#include "engine/data/Record.h"
#include "game/ports/WeeklyEventPort.h"
#include "utils/features/FeatureManagement.h"
#include "utils/timeline/TimelineConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace quorvel {

/// One slot of the lucky wheel.
struct RewardChance {
    static constexpr const char* ItemStr = "Item";
    static constexpr const char* ValueStr = "Value";
    static constexpr const char* RateStr = "Rate";

    static constexpr const char* Hints = "Hints";
    static constexpr const char* Bullseyes = "Bullseyes";
    static constexpr const char* Firecrackers = "Firecrackers";
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Bees = "Bees";
    static constexpr const char* Tokens = "Tokens";

    /// 0 hints, 1 bullseyes, 2 firecrackers, 3 coins, 4 bees, 5 tokens.
    int Id = 3;
    int Value = 0;
    int Rate = 0;

    /// "Item:Coins, Value:50, Rate:20"; spaces do not matter. Throws std::invalid_argument when a key is missing or a
    /// number does not read.
    static RewardChance FromSeriString(const std::string& text);
    std::string ToSeriString() const;
    std::string ToString() const { return ToSeriString(); }
    /// Any other id is named "Coins".
    std::string IdToName() const;
    /// Any other text is coins.
    static int NameToId(const std::string& name);

    bool operator==(const RewardChance&) const = default;
};

/// One event type of the weekly event, in either kind.
class WEEventType : public CustomUtils::TimelineConfigV2::EventType<WEEventType> {
public:
    int MaxResetTimes = 0;
    std::string ProgressDesc;
    std::vector<int> GiftAmount;
    std::vector<int> BlockRequired;
    std::string EventName;
    std::string TutTitle01;
    std::string TutDes01;
    std::string TutTitle02;
    std::string TutDes02;
    std::string TutTitle03;
    std::string TutDes03;
    int NumberMolePerLevel = 0;
    int NumTokenNormal = 0;
    int MaxWatchForTokenTimes = 0;
    int NumTokenGold = 0;
    int NumCoutdownNormal = 0;
    int NumSwipeToSpawnNewMole = 0;
    int NumSwipeToSpawnNewMoleGold = 0;
    int NumCoutdownGold = 0;
    std::string SpinCostString;
    int NumberTokenPerWatchAds = 0;
    std::vector<std::string> RewardChanceDataStrings;

    // Derived from the texts above; never stored.
    std::vector<int> SpinCost;
    std::vector<RewardChance> RewardChanceData;

    /// Throws std::invalid_argument when a spin cost or a wheel slot does not read: the whole text then brings no
    /// types.
    void ApplySerializeDataToData() override;

protected:
    void applySerializeDataFromDefaultConfig(const WEEventType& defaultConfig) override;
    void readOwn(const Json& object) override;
    void writeOwn(Json::Object& object) const override;
};

/// One entry of the schedule that names a weekly-event type.
class WEEvent : public CustomUtils::TimelineConfigV2::EventConfig<WEEventType> {};

using WETimeline = CustomUtils::TimelineConfigV2::TimelineConfig<WEEvent, WEEventType>;

/// The progress of one occurrence. Several fields mean one thing in the block kind and another in the mole kind.
struct WEPlayingData {
    using Kept = CustomUtils::FeatureManagement::FeaturePlayingData2<WEEvent, WEEventType>;

    std::string DataId;
    CustomUtils::FeatureManagement::PlayingEvent<WEEvent, WEEventType> PlayingEvent;
    bool OpenedInfoFirstTime = false;
    /// Blocks since the last restart, or tokens in hand.
    int Collected = 0;
    /// Milestones paid since the last restart, or spins made in the current cycle.
    int Milestone = 0;
    int ResetTimes = 0;
    int X2RewardTimes = 0;
    int NumberTimesWatchAds = 0;
    int NumberEventCompleted = 0;
    int NumberEventProgress = 0;
    int NumberTokenCollectedInLevel = 0;
    std::vector<MoleData> MoleDataIns;
    bool IsWatchAdsAfterSpin = false;
    bool IsShowedMoleGold = false;
    /// The entry and type rebuilt from the copy above.
    NotStored<Kept> kept;

    int& CurrentSpin() { return Milestone; }
    int CurrentSpin() const { return Milestone; }
    void ApplyWatchedResetBlockEvent();

    void Init(const WEEvent& eventConfig);
    bool IsContainsData();
    /// The occurrence that this progress belongs to, from its own copy first: it outlives the schedule's entry.
    std::shared_ptr<WEEvent> GetEvent(const WETimeline& timelineConfig);

private:
    Kept& Synced();
};
QUORVEL_RECORD(WEPlayingData, DataId, PlayingEvent, OpenedInfoFirstTime, Collected, Milestone, ResetTimes,
               X2RewardTimes, NumberTimesWatchAds, NumberEventCompleted, NumberEventProgress,
               NumberTokenCollectedInLevel, MoleDataIns, IsWatchAdsAfterSpin, IsShowedMoleGold)

/// The weekly event's saved state, one per player.
struct WEData {
    WEPlayingData PlayingData;
    /// 2 is current; 0 or 1 means the older state has not been taken over yet.
    int Version = 0;
    bool IsDoneMoleTutorial = false;
    std::vector<std::string> WamDynamics;
    std::vector<std::string> BlockDynamics;

    bool IsDynamicBlockRewardReceive() const;
};
QUORVEL_RECORD(WEData, PlayingData, Version, IsDoneMoleTutorial, WamDynamics, BlockDynamics)

// The older version's records, read only to take its state over.

struct OldQCWeeklyEventData {
    std::string FirstDate;
    std::string LastDate;
    int Milestone = 0;
    int Progress = 0;
    int ResetTimes = 0;
    int X2RewardTimes = 0;
    int PopupTut = 0;
    int TutProgress = 0;
    int TutReceived = 0;
};
QUORVEL_RECORD(OldQCWeeklyEventData, FirstDate, LastDate, Milestone, Progress, ResetTimes, X2RewardTimes, PopupTut,
               TutProgress, TutReceived)

struct OldMoleDataSave {
    bool IsShowedMoleGold = false;
    int NumberTimesWatchAds = 0;
    bool IsWatchAdsAfterSpin = false;
    int NumberTokenClaimed = 0;
    std::vector<MoleData> MoleDataIns;
    int CurrentSpinIndex = 0;
    bool IsOutOfEvent = false;
    int NumberResetTimes = 0;
    int WatchDoubleRewardTimes = 0;
};
QUORVEL_RECORD(OldMoleDataSave, IsShowedMoleGold, NumberTimesWatchAds, IsWatchAdsAfterSpin, NumberTokenClaimed,
               MoleDataIns, CurrentSpinIndex, IsOutOfEvent, NumberResetTimes, WatchDoubleRewardTimes)

struct OldQCMoleEventData {
    OldMoleDataSave MoleDataSave;
    bool IsDoneTutorial = false;
    std::string DateStartEvent;
    int NumberEventCompleted = 0;
    int NumberEventProcess = 0;
    int NumberEventReset = 0;
    int NumberTokenCollectedInLevel = 0;
    int TutorialPopupFirstEvent = 0;
};
QUORVEL_RECORD(OldQCMoleEventData, MoleDataSave, IsDoneTutorial, DateStartEvent, NumberEventCompleted,
               NumberEventProcess, NumberEventReset, NumberTokenCollectedInLevel, TutorialPopupFirstEvent)

} // namespace quorvel
