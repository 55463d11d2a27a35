#pragma once

#include "engagement/dailyreward/DailyRewardData.h"
#include "game/ports/DailyRewardPort.h"
#include "utils/singletons/Singleton.h"

#include <optional>
#include <string>

namespace quorvel {

/// The daily login reward: once a day, from level 6 on, the calendar panel is queued; a claim grants the day's rewards
/// and, when enough days are claimed, the next gift. Its state is a file of the data folder, and travels in the cloud
/// with the classic record.
class DailyRewardV2Manager : public Singleton<DailyRewardV2Manager>, public DailyRewardPort {
public:
    static constexpr int LevelUnlock = 6;
    /// From the tap to the closing of the panel, or to the gift popup.
    static constexpr float ClaimAnimTime = 3.5f;

    void LoadConfigCache() override;
    void LoadConfigCloud();
    static std::string GetKeyBackend() { return DailyRewardV2Setting::daily_reward_v2; }
    void CheckForOpenDailyRewardV2() override;
    bool CanClaimRewardToday() const override;
    void SetData(DailyRewardData data);

    void OnClickCollect();
    void OnClickInfo();
    /// The older popup's claim: today becomes the claim date, and nothing else of the calendar moves.
    void SetClaimedToday();

    const DailyRewardV2Configs::DailyRewardV2Config& Config() const { return config; }
    const DailyRewardData& Data() const { return data; }
    const DailyRewardV2Data& V2Data() const { return data.V2Data; }
    const DailyRewardV2Configs::WeeklySetConfig* GetCurrentWeeklySet() const;
    bool IsDayClaimed(int iDay) const { return iDay < data.V2Data.WeeklyDayId; }
    float GetCurrentGiftBarPercent() const { return GetCurrentGiftBarPercent(data.V2Data.Day); }
    float GetCurrentGiftBarPercent(int day) const;
    /// The first configured tile that the player does not own yet.
    bool IsAvailableAnyTileInGift(int& tileId) const;
    DailyRewards GetCurrentSetReward(int iDay) const;
    bool CanClaimCurrentGift() const { return data.V2Data.CanClaimCurrentGift(config); }
    bool IsMissedLoginDay() const;

    /// For tests: a configuration as a load would give it.
    void ReplaceConfig(DailyRewardV2Configs::DailyRewardV2Config replacement);

private:
    void OnRegistered() override;
    void OnUpdate() override;

    void UseConfig(DailyRewardV2Configs::DailyRewardV2Config loaded);
    void OpenPanel();
    void OpenOldPopup();
    void applyCollectDay();
    void applyClaimCurrentGift(float animDuration);
    void SaveData();
    /// What the file and the cloud record hold.
    DailyRewardData Persisted() const;
    static void ClosePanel();
    /// Closes the panel, and ends the queue's flow once the panel has faded away.
    void ClosePanelThenEndFlow();

    DailyRewardV2Configs::DailyRewardV2Config config = DailyRewardV2Setting::DefaultConfig();
    DailyRewardData data;
    /// The claim date for which a missed day has moved to the next set, so that a second check on the same day,
    /// before any claim, does not skip another set.
    std::optional<std::string> missedDayMovedFor;
    /// The state as it stood before that move, which is what is saved until the claim: a run that ends before the
    /// claim leaves the next run to make the same move, not a second one.
    std::optional<DailyRewardV2Data> beforeMissedDayMove;
    bool _isAnimating = false;
    float _update = 1;
};

} // namespace quorvel
