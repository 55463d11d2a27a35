#pragma once

#include "backend/downloads/FeatureDownloadManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Lifetime.h"
#include "engine/motion/Routine.h"
#include "events/schedule/ScheduleCheck.h"
#include "events/tournament/TokenPool.h"
#include "game/ports/TeamTournamentPort.h"
#include "teams/records/TeamRecords.h"
#include "teams/tournament/TeamTournamentRecords.h"
#include "ui/rewards/Reward.h"
#include "utils/singletons/Singleton.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {

class TeamFeatureWrapper;
struct LevelStatistic;

/// How the manager opens the team tournament's screens; each does nothing until the screens set it.
struct TeamTournamentScreens {
    std::function<void(bool hasCountdown, bool isTutorial)> OpenTutorial;
    std::function<void(bool hasCountdown, bool requestData, std::function<void()> onClosed)> OpenMain;
    std::function<void(bool isTeamReward)> OpenComplete;
};

/// Runs the team tournament for the player: which event of the schedule is current on the team feature's server clock
/// and in which state the player is, the set-up of the team by its online admin, the team's strength on the event's
/// list, the bracket and its ranks, the points of won levels, and the two rewards after the end. Everything it knows
/// of teams comes from the team feature, and it writes only the player's own entry, and the team's fields as the
/// online admin.
class TeamTournamentManager : public Singleton<TeamTournamentManager>, public TeamTournamentPort {
public:
    using STATE = TeamTournamentState;
    using Timeline = CustomUtils::TimelineConfigV2::TimelineConfig<TeamTournamentEvent, TeamTournamentEventType>;
    using RankedMembers = std::vector<std::pair<std::string, TeamTournamentUserData>>;

    /// The bracket's group records, in rank order.
    std::vector<std::pair<std::string, GroupDatabaseData>> TournamentGroups;
    bool HasStartedToAddScore = false;
    bool IsRunAnimAddScore = false;
    int TeamRank = -1;
    Timeline TimelineConfig;
    std::shared_ptr<TeamTournamentEvent> PlayingEvent;
    TeamTournamentScreens Screens;

    /// For the tests: the team feature to use in place of the scene's.
    void UseTeamFeature(TeamFeatureWrapper& wrapper) { teamFeatureWrapperIns = Ref<TeamFeatureWrapper>(wrapper); }

    // Configuration and schedule

    void LoadConfigCloud();
    /// Builds the schedule from the two texts, as the loader does with the login's or the cached ones.
    void LoadConfigTexts(const std::optional<std::string>& schedule, const std::optional<std::string>& types);
    void CheckTimelineEvent_Default(std::function<void()> afterCheckTimeline = {});
    void ResetStateAndCheckTimeline();
    void ResetTournament();
    void SetState(STATE newState);
    void HandleCheckTournamentFirstTrigger(const LevelStatistic& levelInfo);
    void PostScoreToTeamTournamentLeaderboard(bool force);
    void RemovePlayerFromTournament();
    void OnTournamentButtonPressed();

    // Queries

    static bool IsEventUnlocked();
    bool CanPushNotif(DateTime date) const override;
    bool IsEnableButton();
    STATE GetState() const { return state; }
    bool IsActive() const override { return state == STATE::ACTIVE; }
    bool IsCountDown() const { return state == STATE::COUNTDOWN; }
    bool IsClaim() const { return state == STATE::CLAIM; }
    bool IsOver() const { return state == STATE::OVER; }
    bool IsLoadedConfig() const { return isLoadedConfig; }
    bool IsCheckedTimeline() const { return isCheckedTimeline; }
    bool IsSettingUpEvent() const { return isSettingUpEvent; }
    bool HasJoinedTournament() const;
    bool IsInTeamTournament() const;
    bool HasEvent() const;
    bool IsInGroup() const;
    bool IsOnlineAdmin() const;
    bool IsEventTypeReady() const;
    DateTime NowServer() const;
    double TotalSecondCountdown() const;
    std::string PlayingEventStartDateString() const;
    std::string PlayingEventTypeId() const;
    static std::string GetTeamTournamentEventString(const std::string& teamTournamentEventDate);
    std::string GetTeamTournamentEvent() const;
    /// The own team's record of the player's event; a new one, kept nowhere, when there is none.
    TeamTournamentData DataIns() const;

    // Scores, ranks and rewards

    /// The player's entry in the ranked member list; a new one, kept nowhere, when the list has none.
    TeamTournamentUserData Player() const;
    /// The members of the own team, joined first, each group by points, ranked from 1; once the event has ended, the
    /// members of its final standings.
    RankedMembers UserData() const;
    /// The member list with the divider rows, keyed by their kind's name and with no entry, before the first member
    /// without points and before the first who has not joined.
    std::vector<std::pair<std::string, std::optional<TeamTournamentUserData>>> UserDataWithPadders() const;
    int Milestone(int index) const;

    void RequestTournamentData(std::function<void()> callback);
    bool IsNeedRequestNewDataTournament();
    void RecalculateLeaderboardRank();
    void HandleCheckValidToAddScore();
    bool IsValidToAddScore() const override;
    void AddScore(int scoreToAdd, bool isRunAnim) override;
    void UpdatePlayerJoinStatus(bool hasJoined);
    void UpdatePlayerData();
    void UpdateGroupDataProperty(const std::string& property, Json value, bool force);
    void CheckEventEnded();
    Reward CalculateTeamReward(int rank) const;
    Reward CalculateUserReward(const TeamTournamentUserData& userData) const;
    int GetPlayerScore() const { return Player().Score(); }
    int GetPlayerRank() const { return Player().Rank; }
    int GetTeamScore() const { return DataIns().Score(); }
    int GetTeamRank() const { return TeamRank; }
    Reward GetPlayerReward() const { return CalculateUserReward(Player()); }
    Reward GetTeamReward() const { return CalculateTeamReward(TeamRank); }
    void OpenTeamTournamentCompleteUI();
    void MarkClaimTeamReward();
    void MarkClaimPlayerReward();
    void MarkClaimAllRewards();
    bool HasClaimedAllRewards(const std::string& tournamentEventDate) const;
    static bool IsDoneTutorialStep(int step);
    static void SetDoneTutorialStep(int step);
    static bool IsDoneAllTutorialSteps();
    void TrackingOpenTournamentScreen();
    std::string GetTrackingId() const { return DataIns().EventName; }

    // The board's tokens

    void CreateTokenPool(SceneObject& parent) override;
    void CollectToken(Vec2 position, float scale, int amount, float delayTime) override;

    /// Made with the manager and never asked to download: the event types' folders are not used, and the team
    /// tournament's screens draw their own pictures.
    const FeatureDownloadManager<TeamTournamentAsset>& DownloadManager() const { return *_downloadManager; }

private:
    void OnRegistered() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    static void Note(const std::string& line);
    TeamFeatureWrapper* Wrapper() const;
    std::optional<GroupDatabaseData> Group() const;
    Routine CheckTimelineInner();
    Routine WaitEndEventThenOpenComplete();
    Routine CheckAfterOneSecond();
    void SetupTeamEvent();
    void FinishSetup();
    void JoinEvent(const std::string& date);
    /// Joins an event that the team runs already, and ranks its bracket.
    void JoinRunningEvent(const std::string& date);
    /// Writes the player's entry, and holds it in the team record at once, so that what follows reads it.
    void WritePlayer(const TeamTournamentUserData& player);
    /// Holds a value at `path` inside the team's record of the player's event until the tree's echo replaces it.
    void HoldInRecord(const std::string& path, const Json& value);
    /// Keeps the entry in the saved state until the server confirms it.
    void HoldEntry(HeldTeamTournamentEntry entry);
    void ForgetHeldEntry();
    /// The held entry of the player in that team's record of that event, or null.
    const TeamTournamentUserData* HeldEntryOf(const std::string& groupId, const std::string& key) const;
    /// Sends the held entry, when the player is still in its team; once it is confirmed it is forgotten.
    void SendHeldEntry();
    /// The player's event date in the user record.
    std::string UserEventDate() const;
    int ProfileBrilliance() const;
    std::shared_ptr<TeamTournamentEvent> CurrentEventAt(DateTime at) const;

    bool isLoadedConfig = false;
    bool isCheckedTimeline = false;
    bool hasPostedTeamScore = false;
    STATE state = STATE::NONE;
    std::string eventName;
    std::array<int, 5> scoreMilestones{100, 200, 300, 500, 800};
    bool isSendingEndEvent = false;
    bool isFirstTimeLogin = true;
    Ref<TeamFeatureWrapper> teamFeatureWrapperIns;
    float delayCheckStatus = 0;
    bool isSettingUpEvent = false;
    /// The player's entry as last written, until the server has it; the team's record is read through it.
    std::optional<HeldTeamTournamentEntry> heldEntry;
    double lastTimeRequestTournament = -1e9;
    ScheduleCheck scheduleCheck{*this, [this] { return CheckTimelineInner(); }};
    std::unique_ptr<FeatureDownloadManager<TeamTournamentAsset>> _downloadManager;
    TokenPool tokens;
};

} // namespace quorvel
