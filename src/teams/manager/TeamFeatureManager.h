#pragma once

#include "engine/core/Lifetime.h"
#include "teams/backend/ITeamBackend.h"
#include "teams/manager/ITeamFeature.h"
#include "teams/realtime/ITeamDatabase.h"
#include "wire/Groups.h"
#include "wire/PlayerData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// Where the team user's profile comes from at sign-in: the profile card and the brilliance points.
struct TeamProfileSource {
    std::function<bool()> isLoginDeviceSuccess;
    std::function<std::string()> backendUserTitleId;
    std::function<std::string()> nickname;
    std::function<int()> avatarId;
    std::function<int()> brilliance;
};

/// The one door of the team logic to the groups service and the realtime tree. It owns both clients, signs the team
/// user in, turns the groups' answers into typed callbacks, and keeps a team's record in step when a member joins,
/// leaves or changes. Every chain stops at its first failed step: its callback then does not run.
class TeamFeatureManager : public ITeamFeature, public Lifetime {
public:
    template <class T>
    using Answer = std::function<void(bool ok, const T& result)>;
    using Outcome = std::function<void(bool ok)>;

    /// Makes the clients that are not there yet; the tests hand in their own.
    void Init(std::unique_ptr<ITeamBackend> backend = {}, std::unique_ptr<ITeamDatabase> database = {});
    void SetProfileSource(TeamProfileSource source) { profile = std::move(source); }
    /// The player's brilliance now, as the profile has it.
    int ProfileBrilliance() const { return profile.brilliance ? profile.brilliance() : 0; }

    ITeamDatabase& Database() { return *_teamDatabaseIns; }
    ITeamBackend& Backend() { return *_teamBackendIns; }

    std::string GetBackendUserTitleId() const override;
    std::string GetUserId() const override;
    User* GetUser() { return _teamDatabaseIns->GetUser(); }
    void SetUser(std::optional<User> user) { _teamDatabaseIns->SetUser(std::move(user)); }
    std::optional<GroupDatabaseData> GetGroupData() const { return _teamDatabaseIns->GetGroupData(); }
    void SetGroupData(std::optional<GroupDatabaseData> group) { _teamDatabaseIns->SetGroupData(std::move(group)); }

    // Sign-in. The callback runs once, when the player is signed in; never when sign-in stops or fails.
    void SignIn(TeamDone callback);
    void SignUp(TeamDone callback);
    void SignOut() { signInComplete = false; }
    bool HasSignedIn() const { return signInComplete; }
    void SetSignInCompleted(const TeamDone& callback);
    /// Makes `newData` the current user and writes the named fields of it.
    void UpdateUserData(User newData, std::vector<std::string> fields, TeamDone callback);

    // The groups service. Each request has its own callback, which hears false and an empty result on a refusal.
    void CreateGroup(const std::string& groupName, Answer<wire::CreateGroupResult> callback);
    void GetUserGroups(Answer<std::vector<UserGroupData>> callback);
    void GetGroupUsers(const std::string& groupId, Answer<std::vector<std::string>> callback);
    void DeleteGroup(const std::string& groupId, Answer<std::string> callback);
    void DeleteGroupCloud(const std::string& groupId, Answer<std::string> callback);
    void RequestToJoinGroup(const std::string& groupId, Answer<wire::ApplyToGroupResult> callback);
    void ListGroupApplications(const std::string& groupId, Answer<wire::ListGroupApplicationsResult> callback);
    void AcceptMemberJoinGroup(const std::string& groupId, const std::string& userEntityId,
                               Answer<wire::AcceptGroupApplication> callback);
    void RemoveGroupApplication(const std::string& groupId, const std::string& userId, Outcome callback);
    void RequestRemoveUserInGroup(const std::string& groupId, const std::string& userId, Outcome callback);
    void RequestChangeMemberRole(const std::string& groupId, const std::string& userId, const std::string& roleId,
                                 const std::string& prevRoleId, Outcome callback);
    void RequestChangeMemberRoleCloud(const std::string& groupId, const std::string& userId, const std::string& roleId,
                                      const std::string& prevRoleId, Outcome callback);
    void SetGroupDataObjects(const std::string& groupId, const std::string& data,
                             Answer<wire::SetObjectsResult> callback);
    void GetGroupDataObjects(const std::string& groupId, Answer<wire::GetObjectsResult> callback);
    void IsMember(const std::string& groupId, Answer<wire::IsMemberResult> callback);
    void AddMembers(const std::string& groupId, const std::string& userIds, Outcome callback);
    void UpdateGroup(const std::string& groupId, const std::string& groupName,
                     Answer<wire::UpdateGroupResult> callback);

    static std::vector<UserGroupData> GetGroupsOfUserDone(const DataAPIResponse& response);
    /// Admins first (the last one listed first), then the members in answer order.
    static std::vector<std::string> GetUsersOfGroupDone(const DataAPIResponse& response);

    // A team's record as members come and go. Each write waits for the one before, and a failed write ends the
    // chain: `callback` then does not run.
    void AddNewUserToGroupData(const std::string& userEntityId, const User& user, GroupDatabaseData group,
                               TeamDone callback, std::int64_t timestamp);
    void RemoveUserFromGroupData(const std::string& userEntityId, std::optional<GroupDatabaseData> group,
                                 TeamDone callback);
    void UpdateUserLeaderboardGroupData(const std::string& userEntityId, const User& user, GroupDatabaseData group,
                                        TeamDone callback);
    /// Carries the old member lists of the current team into the maps, once.
    void FixGroupDataV2(TeamDone callback = {});
    /// Drops the entries of members who are gone; the admin also drops them from the backend group.
    void SyncGroupData();
    /// Withdraws the player's join marks from the teams in its requestGroupIds.
    void UserClearAllGroupRequests(const std::string& userId, bool isIncludeUserGroupId);
    void UserClearAllGroupRequests(const std::string& userId, const User& user, bool isIncludeUserGroupId);

private:
    template <class T>
    void Deliver(const char* what, const DataAPIResponse& response, const Answer<T>& callback);
    void Deliver(const char* what, const DataAPIResponse& response, const Outcome& callback);
    User ProfiledUser(User user) const;
    void AfterUserSignedIn(TeamDone callback);
    void LeaveStaleTeam(TeamDone callback);

    std::unique_ptr<ITeamBackend> _teamBackendIns;
    std::unique_ptr<ITeamDatabase> _teamDatabaseIns;
    bool signInComplete = false;
    TeamProfileSource profile;
};

} // namespace quorvel
