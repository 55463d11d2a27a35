#pragma once

#include "engine/core/Event.h"
#include "engine/motion/Routine.h"
#include "game/hubs/GameTypes.h"
#include "game/ports/TeamPort.h"
#include "teams/manager/TeamFeatureManager.h"
#include "teams/records/TeamBadgeRefConfig.h"
#include "teams/records/TeamFeatureConfig.h"
#include "ui/framework/UIType.h"
#include "ui/ports/TeamUiPort.h"
#include "ui/screens/loading/UILoadingType.h"
#include "utils/singletons/Singleton.h"
#include "wire/NameFilter.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// Team play's single entry point for the screens, the team tournament and the other features. It signs the team
/// user in after the backend login, keeps the server clock, follows the player's user and team records, and holds
/// the membership flows, presence, the inbox and the help counts. Every flow changes the backend group first and the
/// tree only once the backend agreed; a failed step ends the flow without its callback.
class TeamFeatureWrapper : public Singleton<TeamFeatureWrapper>, public TeamPort, public TeamUiPort {
public:
    // Raised only where somebody listens.
    Event<> OnBadgeIconChanged;
    Event<TeamBadge> OnBadgeDesignChanged;
    Event<std::string, std::string> OnMessageEdited;
    Event<std::string> OnMessageDeleted;
    Event<std::string, GroupDatabaseData> OnGroupEdited;
    Event<> OnTeamInfoUpdated;
    Event<> OnMyUserDataUpdated;
    Event<> OnTutorialStepDone;
    Event<bool> OnHasUnreadMessage;
    Event<> BeforeRemoveUserFromGroupData;
    Event<> OnJoinNewTeam;
    Event<std::string> OnReportChat;
    Event<> OnInfoMessageAdded;
    Event<GroupDatabaseData> OnDataV1Changed;
    Event<> OnSignInCompleted;

    std::vector<UserGroupData> UserGroups;

    /// For the tests: clients of their own, and the profile they sign in with, before the start.
    void UseClients(std::unique_ptr<ITeamBackend> backend, std::unique_ptr<ITeamDatabase> database,
                    std::optional<TeamProfileSource> profile = {});

    // Start-up and sign-in.
    void SignIn();
    void SignOut();
    bool HasSignedIn() const { return _teamFeatureMgr && _teamFeatureMgr->HasSignedIn(); }
    bool IsInited() const { return _isInited; }
    bool HasCheckedOnlineStatus = false;
    const TeamBadgeRefConfig& TeamBadgeRefConfigIns() const { return teamBadgeRefConfig; }
    /// Seconds since 1970 on the server's clock, advanced every frame; 0 until the server first answered.
    double CurrentServerTimestamp() const { return currentServerTimestamp; }
    double LastServerTimestamp() const { return lastServerTimestamp; }
    TeamFeatureManager* Manager() { return _teamFeatureMgr.get(); }

    // What is held. A record that is not held makes every query answer false, empty or 0.
    User* GetUser();
    void SetUser(std::optional<User> user);
    std::string GetUserId() const;
    std::string GetMyGroupId();
    std::optional<GroupDatabaseData> GetGroupData() const;
    void SetGroupData(std::optional<GroupDatabaseData> group);
    bool IsInGroup();
    bool IsGroupAdmin() const;
    bool IsOnlineAdmin() const;
    bool IsOnline() const;
    bool IsMe(const std::string& userId) const { return userId == GetUserId(); }

    // What other features change.
    void UpdateMyUserData();
    void UpdateMyBrilliance() override;
    void LeaveCurrentGroup(std::function<void()> callback) override;
    /// Writes the named fields of the held user record.
    void PostMyUser(std::vector<std::string> fields, TeamDone callback = {});
    void UpdateMyLeaderboardGroupData(TeamDone callback);

    // The held records' listeners.
    void EditUser(const std::string& key, const User& data);
    void EditGroup(const GroupDatabaseData& data);
    void GetMyGroupDataFromServer(TeamDone callback);
    void StopAllListenersInGroup();
    void StopAllListenersInChat();
    void StopAllListenersInWrapper();

    // For the screens.
    void OpenUILoading(UILoadingType type = UILoadingType::TEAM_FEATURE);
    void CloseUILoading(UILoadingType type = UILoadingType::TEAM_FEATURE);
    void HandleCloseUIWhenJoinGroup();
    bool IsContainsNameOffensive(std::string_view text);
    std::string ProcessOffensiveMessage(std::string_view text);
    void HandleInternetStateChange(InternetState state);
    /// The tree's own requests, for the screens.
    ITeamDatabase& Database() { return _teamFeatureMgr->Database(); }

    // Forwarded to the manager.
    void AddNewUserToGroupData(const std::string& userEntityId, const User& user, GroupDatabaseData group,
                               TeamDone callback);
    void FixGroupDataV2();
    void SetCheatTimeDeleteMessage(int seconds) { TeamFeatureConfig::SetMessageExpiredTime(seconds); }
    void SetCheatTimeDeleteGroup(int seconds) { TeamFeatureConfig::SetPreCreateGroupExpiredTime(seconds); }

    // Membership.
    void RequestCreateGroup(const GroupInfo& groupInfo, TeamDone callback);
    void RequestToJoinGroup(const std::string& groupId, TeamDone callback = {});
    void CancelRequestJoinGroup(const std::string& groupId, const std::string& userId, TeamDone callback = {});
    void JoinGroup(const std::string& groupId, TeamDone callback);
    void AcceptMemberJoinGroup(const std::string& groupId, const std::string& userEntityId, TeamDone callback,
                               TeamDone fallback);
    void DeclineRequestJoinGroup(const std::string& groupId, const std::string& userId, TeamDone callback,
                                 TeamDone fallback);
    void LeaveGroup(TeamDone callback);
    void UserRequestLeaveGroup(const std::string& groupId, const std::string& userId, TeamDone callback);
    void AdminRequestLeaveGroup(const std::string& groupId, const std::string& userId, TeamDone callback);
    void SetRoleAdmin(const std::string& groupId, const std::string& userId, TeamDone callback);
    void SetRoleAdminCloud(const std::string& groupId, const std::string& userId, TeamDone callback);
    void RequestKickMemberInGroup(const std::string& groupId, const std::string& memberId, TeamDone callback,
                                  TeamDone fallback);
    void OnKickMemberInGroup(const std::string& groupId, const std::string& userId, TeamDone callback);
    void RequestUpdateGroup(const GroupInfo& groupInfo, TeamDone callback);
    void RequestDeleteGroup(const std::string& groupId);
    void RequestDeleteGroupCloud(const std::string& groupId);
    void AddMembersSimple(const std::string& groupId, const std::string& userId, TeamDone callback);
    std::string GetUserIdJoinLongestTime() const;
    void SetGroupDataObjects(const std::string& groupId, const GroupInfo& groupInfo);
    void GetGroupDataObjects(const std::string& groupId, std::function<void(GroupDatabaseData)> callback);
    void RequestGetUsersOfGroup(const std::string& groupId,
                                std::function<void(std::optional<std::vector<std::string>>)> callback);
    void RequestGetGroupsOfUser();
    void GetAllUserWaitToJoinGroups(const std::string& groupId);

    // Presence, unread state, the inbox and help.
    void UpdateOnlineStatus(bool isOnline);
    void AutoSwitchOnlineAdmin();
    void FixOngoingGroupDataV2(const GroupDatabaseData& newGroupData);
    void UpdateLatestReadMessageTimestamp(std::int64_t timestamp);
    void UpdateLatestMessageTimestamp(std::int64_t timestamp);
    void CheckUnreadMessage();
    void CheckAndShowInboxMessages();
    static MessageType GetMessageType(std::string_view data);
    void AddInfoMessage(std::string message);
    std::vector<std::string>& GetInfoMessagesList() { return infoMessagesList; }
    void ClearInfoMessagesList() { infoMessagesList.clear(); }
    void ReportChatMessage(const std::string& messageId, TeamDone callback);
    void IncreaseHelpCount();
    static int GetTeamBrilliance(const std::optional<GroupDatabaseData>& group);
    static int GetTeamHelps(const std::optional<GroupDatabaseData>& group);
    /// The members' entries, highest brilliance first, each with its rank set.
    static std::vector<LeaderboardUserData> GetLeaderboardList(std::optional<GroupDatabaseData>& group);
    static std::optional<LeaderboardUserData> GetLeaderboardUserData(const std::optional<GroupDatabaseData>& group,
                                                                     const std::string& userId);

    // The team lessons.
    bool IsTutorialStepDone(int stepIndex);
    void AddDoneTutorialStep(int stepIndex);
    void AddDoneTutorialStep(TeamTutorialStep step) override { AddDoneTutorialStep(int(step)); }
    void TryTrackTutorialDynamicStep_introduce_team() override;
    void TryTrackTutorialDynamicStep_join_team();
    void TryTrackTutorialDynamicStep_introduce_hint_request() override;
    void TryTrackTutorialDynamicStep_introduce_give_help() override;
    void TryTrackTutorialDynamicStep_send_message();
    void TryTrackTutorialDynamicStep_create_team();
    void ResetTutorial();

    // The team tournament's storage in the team record, as tree values.
    /// Sets up the event once: the bracket from one read of its list, an entry per member, written only where the
    /// team has no record of the event yet. `callback` hears whether this call wrote it.
    void SetupTeamTournament(Json initData, std::function<void(bool created)> callback);
    bool HasTeamTournamentEvent(const std::string& teamTournamentEvent) const;
    void UpdateMyTeamTournamentData(const std::string& teamTournamentEvent, Json data, TeamDone callback);
    void UpdateMyTeamTournamentDataProperty(const std::string& teamTournamentEvent, const std::string& property,
                                            Json value, TeamDone callback);
    void UpdateMyTeamTournamentUserData(const std::string& teamTournamentEvent, const std::string& userId, Json data,
                                        TeamDone callback);
    void UpdateMyTeamTournamentUserData(const std::string& groupId, const std::string& teamTournamentEvent,
                                        const std::string& userId, Json data, TeamDone callback);
    void PostScoreToTeamTournamentLeaderboard(const std::string& teamTournamentEvent);
    void GetTeamTournamentLeaderboardData(const std::string& teamTournamentEvent,
                                          std::function<void(const TeamGroups&)> callback);
    void UpdateGroupCurrentTeamTournamentEventDate(const std::string& date, TeamDone callback);
    void UpdateUserCurrentTeamTournamentEventDate(const std::string& date, TeamDone callback);
    /// Set by the team tournament while it lives.
    std::function<bool()> IsInTeamTournamentQuery;
    bool IsInTeamTournament() const { return IsInTeamTournamentQuery && IsInTeamTournamentQuery(); }

    static std::string EventKey(const std::string& eventStartDate);

protected:
    void OnRegistered() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroyed() override;

private:
    Routine Init();
    void RequestServerTime(bool listen);
    void EditServerTime(std::int64_t milliseconds);
    bool IsReady();
    void OnCreateGroup(GroupDatabaseData group, TeamDone callback);
    void AddMembers(const std::string& groupId, const std::string& userId, TeamDone callback);
    void OnAddMembers(const std::string& groupId, TeamDone callback);
    void OnLeaveGroup(TeamDone callback, bool isDeleteGroup);
    void OnUpdateGroup(GroupDatabaseData newGroupData, TeamDone callback);
    void UpdateTeamBadge(const std::string& groupId, const TeamBadge& teamBadge, TeamDone callback);
    void OnRequestToJoinGroup(const std::string& groupId, TeamDone callback);
    /// Withdraws the player's backend applications to every team in `groupIds` but `keep`.
    void WithdrawApplications(const std::vector<std::string>& groupIds, const std::string& keep);
    /// An admin took the player into another team while it was still in `oldTeam`: it leaves that one, handing the
    /// lead over as a leaving admin does.
    void LeaveOldTeam(GroupDatabaseData oldTeam, TeamDone then);
    /// At sign-in: leaves every team that the backend still counts the player in but its record no longer names,
    /// as when an admin took it into another team while it was away.
    void LeaveTeamsLeftBehind();
    /// Follows the changes of the player's own team, once there is one.
    void ListenToMyTeam();
    /// Posts an info line into the chat of the team it is about, at once, so that it never reaches another team.
    void PostInfoLine(const std::string& groupId, std::string_view format, std::string_view nickname);
    void TryTrack(std::string_view key, std::string_view stepName);
    /// The user record takes the profile's brilliance, as the player becomes a member.
    void TakeProfileBrilliance();
    /// The inbox's notices go through one flow of the popup queue, each in an opening of the popup of its own.
    void QueueInboxPopup(std::string message, std::string button);
    void OpenInboxFlow();
    void ShowNextInboxPopup();

    std::unique_ptr<TeamFeatureManager> _teamFeatureMgr;
    std::unique_ptr<ITeamBackend> givenBackend;
    std::unique_ptr<ITeamDatabase> givenDatabase;
    std::optional<TeamProfileSource> givenProfile;
    bool _isInited = false;
    bool appPaused = false;
    TeamBadgeRefConfig teamBadgeRefConfig;
    std::unique_ptr<wire::NameOffensive> nameOffensive;
    double currentServerTimestamp = 0;
    double lastServerTimestamp = 0;
    std::deque<std::string> inboxMessagesQueue;
    /// Notices still to show, the first one showing while the flow runs: message and button.
    std::deque<std::pair<std::string, std::string>> inboxPopups;
    bool isInboxFlowQueued = false;
    std::vector<std::string> infoMessagesList;
    static constexpr std::array uiList{UIType::UITeamChat,    UIType::UITeamGroup,      UIType::PopupTeamInfo,
                                       UIType::PopupEditTeam, UIType::PopupDesignBadge, UIType::PanelTutorial};
    static constexpr std::array closeUIListWhenJoinGroup{UIType::PopupTeamInfo, UIType::PopupEditTeam,
                                                         UIType::PopupDesignBadge, UIType::PopupMessage};
};

} // namespace quorvel
