#pragma once

#include "engine/data/Record.h"
#include "game/hubs/GameTypes.h"
#include "ui/framework/FeatureButton.h"
#include "utils/singletons/Singleton.h"

#include <string>

namespace quorvel {

class SceneObject;
namespace kit {
class ProgressView;
}

enum class TargetUserType { All = 0, Free = 1, Paid = 2 };

/// The title data "wa4h_config".
struct WatchAdsForHintDataConfig {
    int WaitTimeFromStartLevel = 0;
    int WaitTimeForNewAnswer = 0;
    int MaxClaimableHints = 0;
    bool Enable = false;
    int Version = 0;
    TargetUserType TargetUser = TargetUserType::All;
};
QUORVEL_RECORD(WatchAdsForHintDataConfig, WaitTimeFromStartLevel, WaitTimeForNewAnswer, MaxClaimableHints, Enable,
               Version, TargetUser)

/// The player's day.
struct WatchAdsForHintData {
    int WatchAdsCount = 0;
    std::string LastActiveDate;
};
QUORVEL_RECORD(WatchAdsForHintData, WatchAdsCount, LastActiveDate)

class UIButtonWA4H;

/// After a while in a level, a bubble offers a free hint for a rewarded ad, a few times a day.
class WatchAdsForHintManager : public Singleton<WatchAdsForHintManager> {
public:
    static constexpr const char* ConfigFile = "wa4h_config_local";
    static constexpr const char* DataFile = "wa4h_data_local";
    static constexpr const char* VersionKey = "VersionWA4HDataConfigKey";
    static constexpr float LoadingTimeout = 5;

    static std::string GetKeyDataConfigCloud() { return "wa4h_config"; }
    void LoadConfigCloud();
    void OnShowAds();
    void SetButton(UIButtonWA4H& button) { bubble = button; }

    bool IsEnabled = false;
    bool IsWatchAdForHintActivated = false;
    const WatchAdsForHintData& DataIns() const { return data; }
    const WatchAdsForHintDataConfig& DataConfigIns() const { return config; }
    bool IsBubbleOut() const { return isHintBubbleFlying; }

protected:
    void OnRegistered() override;
    void OnDestroyed() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    void CheckTargetUser();
    void CheckResetDailyData();
    void OnLevelStart(GameMode mode);
    void Deactivate();
    void CheckBubble();
    void SetButtonCountdown();
    void ResetBubbleFlying();
    void OnFinishRewardAds();
    void OnAdsLoaded();
    void EndLoading();
    void Save();
    bool IsUsedInLevel() const;

    WatchAdsForHintData data;
    WatchAdsForHintDataConfig config;
    Ref<UIButtonWA4H> bubble;
    bool isWatchAdsForHintAvailableForLevel = false;
    bool isHintBubbleFlying = false;
    float watchAdsForHintCountDown = 0;
    bool isLoadConfigError = false;
    bool isLoadedConfig = false;
    bool isPauseGame = false;
    bool isDataChanged = false;
    float timeCount = 0;
    bool isShowLoading = false;
    GameMode mode = GameMode::Classic;
};

/// The bubble at the side of the gameplay screen, with its time bar.
class UIButtonWA4H : public FeatureButton {
public:
    static constexpr float hideXOffset = 300;
    static constexpr float ShowSeconds = 8;

    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    /// Slides in, runs its time bar, and calls `done` at its end.
    void Countdown(Action done);
    /// Slides out; a turn under way still ends when it would have, so that the next bubble keeps its wait.
    void Hide();
    void OnHintBubbleClicked();

private:
    void OnCreated() override;

    Ref<kit::ProgressView> progressSlider;
    Ref<SceneObject> content;
    float basePosX = 0;
    /// The end of the bubble's turn, which hiding it early leaves running.
    Lifetime turnEnd;
};

} // namespace quorvel
