#pragma once

#include "backend/downloads/FeatureDownloadManager.h"
#include "engine/core/DateTime.h"
#include "engine/graphics/Sprite.h"
#include "engine/motion/Routine.h"
#include "events/race/WordRaceConfig.h"
#include "events/race/WordRaceData.h"
#include "events/race/WordRaceEvent.h"
#include "events/schedule/ScheduleCheck.h"
#include "game/hubs/GameTypes.h"
#include "game/ports/WordRacePort.h"
#include "utils/singletons/Singleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

struct LevelStatistic;

/// Runs the word race for the whole run of the app: which event plays and in which state, joining a race on the
/// backend, one point per won level, the racers kept fresh, the simulated racers, the finishing ranks, the prizes and
/// the record, saved locally and with the cloud save.
///
/// Every answer of the backend may never come (a call while the backend is not logged in is dropped), so nothing here
/// waits for one without a time-out.
class WordRaceManager : public Singleton<WordRaceManager>, public WordRacePort {
public:
    enum class STATE { NONE = -1, COUNTDOWN = 0, ACTIVE = 1, CLAIM = 2, OVER = 3 };

    static constexpr int BOT_COUNT = 2;
    /// Seconds after which a join whose backend never answered is given up.
    static constexpr float SetupTimeOut = 30;

    std::optional<WordRaceData> WordRaceDataIns;
    bool IsRunAnimAddScore = false;
    WordRaceTimeline TimelineConfig;
    std::shared_ptr<WordRaceEvent> PlayingEvent;

    // The game's calls.

    /// The remote switch is on.
    bool IsEnable() const override { return isEnable; }
    void LoadConfigCloud(bool isLoginSuccess);
    void AddScore(int scoreToAdd, bool isRunAnim) override;
    void StartNewRace(Action callback) override;
    void AutoClaimReward() override;
    void IncreaseWatchAdsTimes() override;
    bool CanPushNotif(DateTime date) const override;
    void SetupDataChanged(bool changed);

    // State.

    STATE GetState() const { return state; }
    bool IsActive() const { return state == STATE::ACTIVE; }
    bool IsCountDown() const { return state == STATE::COUNTDOWN; }
    bool IsClaim() const { return state == STATE::CLAIM; }
    bool IsEventUnlocked() const;
    bool IsRemoteEnable() const;
    bool CanPostScoreToActiveUsersLeaderboard() const;
    bool IsCheckedTimeline() const { return isCheckedTimeline; }
    bool IsLoadedConfig() const { return isLoadedConfig; }
    bool IsEventTypeReady() const;
    /// The goal of the playing event type, else 12.
    static int LevelGoal();
    bool HasJoinedRace() const { return WordRaceDataIns && WordRaceDataIns->HasJoinedRace; }
    bool HasFinishedRace() const { return WordRaceDataIns && WordRaceDataIns->HasFinishedRace; }
    bool HasTriggerNewEvent() const { return WordRaceDataIns && WordRaceDataIns->HasTriggerNewEvent; }
    void SetHasTriggerNewEvent(bool value);
    std::shared_ptr<WordRaceEventType> PlayingEventType() const;
    std::string PlayingEventTypeId() const;
    bool IsEventEnded() const;
    DateTime Now() const;
    /// The player's own card, its score that of the record.
    const UserWordRaceData& Player();
    bool IsDoneClaimTutorial() const;
    void SetDoneClaimTutorial(bool done);

    // For the screens.

    void OpenWordRace();
    bool IsEnableButton() const;
    void CheckRaceCompleted();
    bool IsRaceCompleted() const;
    bool IsNeedRequestNewData();
    void RequestWordRaceData(bool recordUserStartScores, Action callback, bool force);
    void RecordUserStartScores(Action callback) { RequestWordRaceData(true, std::move(callback), false); }
    /// The racers in the screen's card order; card 0 is the player.
    std::vector<UserWordRaceData> ListUserWordRaceForUI();
    const std::vector<UserWordRaceData>& ListUserWordRace() const;
    void SetListUserWordRace(std::vector<UserWordRaceData> racers);
    bool IsUserFinishedRace(int userIndex) const;
    void SetUserFinishedRace(int userIndex, int rank);
    std::optional<std::vector<Reward>> CalculateReward(int rank) const;
    std::optional<std::vector<Reward>> GetPlayerReward();
    void ResetWordRace(Action callback);
    /// The prize was granted: the race is over for this record at once, and the backend is told when the result
    /// closes.
    void MarkRewardClaimed();
    void PostScoreToWordRace(bool force, Action callback);
    void PostScoreToWordRaceActiveUsersLeaderboard(bool force, int forceScore, Action callback);
    void GetActiveUsersList(Action onSuccess, Action onFailure);
    void SetupWordRace(std::function<void(const std::string&)> callback);
    void ResetAllData();
    void SaveWordRaceData();
    std::string GetTitle() const;
    /// Whether every picture of the playing event type is in the image cache.
    bool IsAssetsReady() const;
    /// The downloaded picture of that kind for the playing type, with the border it is sliced by; the game's own
    /// drawing while it is not there.
    Sprite GetSprite(WordRaceAsset asset, std::optional<Insets> border = {}) const;
    void AddTrackingAction(const std::string& description, Action action);
    void ResetPreferenceKeys();

    // Analytics and the feature's first steps.

    void CheckTrackRaceFinish();
    void TrackingEventComplete();
    void CheckDynamicTrackingRaceStart();
    void CheckDynamicTrackingRaceAgain();
    void TryTrackTutorialDynamicStep_wevent_race_start();
    void TryTrackTutorialDynamicStep_wevent_race_tutoview();
    void TryTrackTutorialDynamicStep_wevent_race_raceagain();
    void TryTrackTutorialDynamicStep_wevent_race_finish();
    void TryTrackTutorialDynamicStep_wevent_race_reward();

    // The simulated racers.

    static std::vector<int> GenerateBotDurations(int start, int end, int intervals);
    static int randomizeBotDuration(bool firstBot, int stage);
    WordRaceBotDataTable generateBotDataTable() const;
    void processingBotBrilliances(int playerBrilliance);
    std::vector<UserWordRaceData> createBotUserData() const;

    /// A schedule check; with an after-action it joins a running one.
    void CheckTimeline(Action afterAction = {});
    void SetState(STATE newState);

private:
    void OnRegistered() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    void OnRemoteConfigFetched();
    void OnGameOver(const LevelStatistic& statistic);
    Routine InnerCheckTimeline();
    Routine DownloadAssets();
    void AnnounceNewEvent();
    void ClearRaceForNewEvent();
    /// What entering OVER does to the record: the event and its race are forgotten.
    void ClearRecordForOver();
    void ProcessAnswer(const std::string& answer, bool recordUserStartScores);
    void TryTrackTutorialDynamicStep(std::string_view key);
    bool IsOnline() const;
    std::string PlayingEventStartText() const;
    void FinishJoin(std::uint64_t join, Action callback);
    void AbortJoin(std::uint64_t join, const std::string& reason);
    void RunAutoClaim();
    void ResetRaceRecord();

    bool isEnable = false;
    UserWordRaceData _player;
    int previousScore = 0;
    bool isSettingUpRace = false;
    /// Another social event began: a completed race is settled once the schedule was checked.
    bool isAutoClaimPending = false;
    /// The record was reset when the prize was granted; the backend's reset is still to come.
    bool isRecordResetForClaim = false;
    /// Counts the joins, so that an answer to one given up is ignored.
    std::uint64_t setupId = 0;
    float setupElapsed = 0;
    DateTime lastTimeRequestData;
    float requestDataCountDownTime = WordRaceConfig::RequestDataTimeInterval;
    bool isRaceCompleted_DelayCheck = false;
    bool isLoadedConfig = false;
    bool isCheckedTimeline = false;
    STATE state = STATE::NONE;
    std::unique_ptr<FeatureDownloadManager<WordRaceAsset>> _downloadManager;
    ScheduleCheck scheduleCheck{*this, [this] { return InnerCheckTimeline(); }};
    float _update = 0;
    bool isDataChanged = false;
    std::vector<Action> trackingActions;
};

} // namespace quorvel
