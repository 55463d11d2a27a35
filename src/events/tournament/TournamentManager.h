#pragma once

#include "backend/downloads/FeatureDownloadManager.h"
#include "engine/core/DateTime.h"
#include "engine/graphics/Sprite.h"
#include "engine/motion/Routine.h"
#include "events/schedule/ScheduleCheck.h"
#include "events/tournament/TokenPool.h"
#include "events/tournament/TournamentRecords.h"
#include "game/ports/TournamentPort.h"
#include "utils/singletons/Singleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

struct LevelStatistic;

/// Runs the tournament for the player: which occurrence applies and in which state, the join through the backend,
/// the points of won levels and their statistic, the 80-row leaderboard, and the prize at the end. Its record is
/// saved in "tournament_data_local.save" with every checkpoint that follows a change, and in the cloud save.
class TournamentManager : public Singleton<TournamentManager>, public TournamentPort {
public:
    using STATE = TournamentState;
    using Timeline = CustomUtils::TimelineConfigV2::TimelineConfig<TournamentEvent, TournamentEventType>;

    /// Seconds after which a backend call that never answered (the player not logged in) may be made again.
    static constexpr double CallTimeOut = 30;

    UserTournamentData Player;
    std::vector<UserTournamentData> ListUserTournament;
    bool HasStartedToAddScore = false;
    bool IsRunAnimAddScore = false;
    std::optional<TournamentData> TournamentDataIns;
    std::optional<TournamentBotConfig> TournamentBotConfigIns;
    std::optional<TournamentPlayerName> TournamentPlayerNameIns;
    Timeline TimelineConfig;
    std::shared_ptr<TournamentEvent> PlayingEvent;

    // Queries

    bool IsEnable() const override { return isEnable; }
    void SetEnable(bool enable) { isEnable = enable; }
    static bool IsTournamentUnlocked();
    static bool IsRemoteEnable();
    bool IsEnableTournamentButton() const;
    bool IsEventTypeReady() const;
    STATE State() const { return state; }
    bool IsActive() const override { return state == STATE::ACTIVE; }
    bool IsCountDown() const { return state == STATE::COUNTDOWN; }
    bool IsClaim() const { return state == STATE::CLAIM; }
    bool IsOver() const { return state == STATE::OVER; }
    bool HasJoinedTournament() const { return TournamentDataIns && TournamentDataIns->HasJoinedTournament; }
    bool IsValidToAddScore() const override;
    bool ShouldShowTutorial() const override;
    bool CanPushNotif(DateTime date) const override;
    bool HasNewEvent() const;
    bool IsLoadedConfig() const { return isLoadedConfig; }
    bool IsCheckedTimeline() const { return isCheckedTimeline; }
    /// Seconds until the start of the playing occurrence, negative once it started.
    double TotalSecondCountdown() const;
    /// Seconds until its end.
    double TotalSecondUntilEnd() const;
    static int LocalSavedScore();
    static void SetLocalSavedScore(int score);
    int GetPlayerReward() const;
    int CalculateReward(int rank) const;
    std::string GetTournamentTrackingId() const;
    std::string PlayingEventTypeId() const;
    /// Whether the six pictures of the playing type are in the image cache.
    bool IsAssetsReady() const;
    /// The downloaded picture of that kind for the playing type; the game's own drawing while it is not there.
    Sprite GetSprite(TournamentAsset asset) const;
    bool IsNeedRequestNewDataTournament();
    int Score() const { return TournamentDataIns ? TournamentDataIns->TournamentScore : 0; }
    int PlayerRank() const { return TournamentDataIns ? TournamentDataIns->Rank : 1; }

    // Commands

    void LoadTournamentConfigCloud();
    void CheckTimelineEvent_Default(std::function<void()> afterCheckTimeline = {});
    void HandleFetchedRemoteConfigDone();
    void HandleCheckTournamentFirstTrigger(const LevelStatistic& levelInfo);
    void HandleCheckValidToAddScore();
    void SetState(STATE newState);
    void CheckTournamentEnded();
    void SetupDataChanged(bool isChanged);
    void SaveTournamentData();

    // Join, points and prize

    void AddTournamentScore(int scoreToAdd, bool isRunAnim) override;
    /// Recomputes the rank of points that wait for the button's animation, when that will not come.
    void SettleScoreAnim();
    void PostScoreToTournament(bool force, std::function<void()> callback);
    void PostHighestLevelToTournament(bool force, int level);
    void SetupTournament();
    void RequestTournamentData(std::function<void(bool isSuccess)> callback);
    void ResetLoadDataTournament() { ListUserTournament.clear(); }
    /// Pays the prize of the player's rank and marks the occurrence as settled, in the same frame, so that one
    /// checkpoint holds both. The coins arrive when `pay` is called (or at pause), once only. False when nothing is
    /// due.
    bool ClaimPrize(int& coins, Action& pay);
    void ResetTournament();
    void OnTournamentButtonPressed();
    void OpenTournamentCompleteUI();
    /// At the start: the leaderboard, as soon as the player is in.
    void OpenBoardOnceJoined();
    void AutoClaimReward() override;
    void SetupTutorial() override;
    void TrackingOpenTournamentScreen();

    // The point item that floats from each word found
    void CreateTokenPool(SceneObject& parent) override;
    void CollectToken(Vec2 position, float scale, int amount, float delayTime) override;

    // Bots and ranking

    void CreateBotData();
    static std::optional<TournamentBotConfig> LoadTournamentBotConfigLocal();
    static std::optional<TournamentPlayerName> LoadTournamentBotNameLocal();
    std::vector<UserTournamentData> CreateLeaderboardBotData(int numBots) const;
    void SetupDataFirstTime();
    void RecalculateLeaderboardRank();
    void SortLeaderboard();
    void TrackingProgressTournament();

private:
    void OnRegistered() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    static void Note(const std::string& line);
    static std::string StartText(const TournamentEvent& event);
    Routine CheckTimelineInner();
    Routine WaitEndRankThenOpenPrize();
    Routine AutoClaimRewardRoutine();
    Routine EvaluateAfterResetRoutine();
    Routine OpenBoardOnceJoinedRoutine();
    void CheckNewEventThenOpenPrize();
    void ResetRecordForNewState(bool keepStart);
    void CommonReset();
    void FetchEndRank();
    void GetTournamentUserIDList();
    void FinishJoin(std::vector<std::string> userIds);
    bool IsFirstSession();
    DateTime Now() const;

    bool isEnable = false;
    double lastTimeRequestTournament = -1e9;
    int previousTournamentScore = 0;
    bool isLoadConfigError = false;
    bool isLoadedConfig = false;
    bool isCheckedTimeline = false;
    bool hasPostedHighestLevel = false;
    STATE state = STATE::NONE;
    bool isSendingEndEvent = false;
    double sendingEndEventAt = 0;
    bool isFirstTimeLogin = true;
    std::unique_ptr<FeatureDownloadManager<TournamentAsset>> _downloadManager;
    ScheduleCheck scheduleCheck{*this, [this] { return CheckTimelineInner(); }};
    float _update = 0;
    bool isDataChanged = false;
    /// Changed since the record last went up as the game paused.
    bool isCloudDataChanged = false;
    /// When the last join began, in real time: another waits CallTimeOut, for an answer that may never come.
    std::optional<double> joiningSince;
    /// The occurrence that the last evaluation saw, so that a new one is noticed while nothing runs.
    std::string lastSeenOccurrence;
    double lastEndRankTry = -1e9;
    /// When points not yet taken by the server were last sent again, in real time.
    double lastPostTry = -1e9;
    TokenPool tokens;
    /// From the claim until its coins are paid: the prize is not offered again.
    bool isPayingPrize = false;
};

} // namespace quorvel
