#pragma once

#include "game/ports/Port.h"

namespace quorvel {

class FeatureButton;

namespace MissionConfig {
inline constexpr int MissionLevelUnlocked = 15;
} // namespace MissionConfig

/// What the screens ask of the daily quests, beyond QuestPort.
struct QuestUiPort {
    virtual ~QuestUiPort() = default;

    virtual bool IsTutorialMission() const { return false; }

    /// Opens only while variant A runs.
    virtual void OpenUIMissionPanelVarA(bool isShowReward, Action callBack) { Run(callBack); }
    virtual void SetupTutorialDailyQuestFirstOpenVarB(FeatureButton& btnMission) {}
};

} // namespace quorvel
