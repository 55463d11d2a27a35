#pragma once

#include "game/ports/Port.h"

#include <string>

namespace quorvel {

class FeatureButton;

namespace MissionConfig {
inline constexpr int MissionLevelUnlocked = 15;
/// The preference that is 1 while the tutorial of a completed quest waits for the next level.
inline constexpr auto DailyQuestCompleteKeyWaiting = "DailyQuestCompleteKeyWaiting";
inline constexpr const char* DailyQuestWatchAdsKey = "daily_quest_watch_ads_key";
} // namespace MissionConfig

/// What the screens ask of the daily quests, beyond QuestPort.
struct QuestUiPort {
    virtual ~QuestUiPort() = default;

    virtual bool IsTutorialMission() const { return false; }

    /// Opens only while variant A runs.
    virtual void OpenUIMissionPanelVarA(bool isShowReward, Action callBack) { Run(callBack); }
    virtual void SetupTutorialDailyQuestFirstOpenVarB(FeatureButton& btnMission) {}
    virtual void SetupTutorialVarBCompleted() {}
    /// Reports the step once; `key` is the preference that remembers it.
    virtual void TrackingTutorialQuest(const std::string& step, const std::string& key) {}
};

} // namespace quorvel
