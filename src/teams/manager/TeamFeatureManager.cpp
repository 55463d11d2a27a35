/*
 * Signs the player in to the team data, passes requests to the groups service and keeps a team's
 * database record in step with its members. Init has to come first, as it sets up the two clients
 * the rest works through. Sign-in reads or creates the user, refreshes its entry in its team,
 * carries old member lists over and then cleans up those who left. Service answers are unpacked
 * into typed results for the callers. Changes to a record run as chains of small writes, and the
 * held user and team record are the state these paths share.
 */
#include "teams/manager/TeamFeatureManager.h"

#include "backend/BackendController.h"
#include "backend/ports/GameWrapperPort.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/ports/Port.h"
#include "game/profile/UserProfile.h"
#include "teams/backend/TeamBackendAPI.h"
#include "teams/realtime/TeamDatabaseAPI.h"
#include "teams/records/TeamFeatureConfig.h"
#include "ui/ports/DecorationUiPort.h"

#include <algorithm>
#include <memory>

namespace quorvel {
namespace {

// Ends a chain: the failure is logged and nothing after it runs, the caller's callback included.
// An absent error means the read found no record.
TeamFallback LogOnly(std::string what)
{
    return [what = std::move(what)](const std::optional<std::string>& error) {
        Log::Error(what + ": " + error.value_or("no record"));
    };
}

/// A write of a team's upkeep: logged when it fails, and the task goes on with its next step either way.
TeamFallback LogAndGoOn(std::string what, TeamDone next)
{
    return [what = std::move(what), next = std::move(next)](const std::optional<std::string>& error) {
        Log::Error(what + ": " + error.value_or("no record"));
        Run(next);
    };
}

// Each source is a function, so sign-in gets the values of that moment rather than those at Init.
// When the backend or the profile does not exist yet, the id is empty and the brilliance is 0.
TeamProfileSource GameProfile()
{
    return {
        .isLoginDeviceSuccess = [] { return Port<GameWrapperPort>().IsLoginDeviceSuccess(); },
        // The server names a player by its player id in the groups and in the tree's rules alike, so that id is
        // the team user's.
        .backendUserTitleId =
            [] {
                // An empty id makes SignIn return before it stores or requests anything.
                const Ref<BackendController> backend = BackendController::Instance();
                return backend ? backend->GetBackendUserId() : std::string();
            },
        .nickname = [] { return Port<DecorationUiPort>().UserName(); },
        .avatarId = [] { return Port<DecorationUiPort>().CurrentAvatar(); },
        .brilliance =
            [] {
                const Ref<UserProfile> profile = UserProfile::Instance();
                return profile ? profile->BrilliancePoint() : 0;
            },
    };
}

// Also drops repeats, keeping the first of each in its place: {"a", "", "b", "a"} becomes {"a",
// "b"}.
std::vector<std::string> WithoutEmpty(const std::vector<std::string>& ids)
{
    std::vector<std::string> kept;
    for (const std::string& id : ids)
        if (!id.empty() && std::ranges::find(kept, id) == kept.end())
            kept.push_back(id);
    return kept;
}

} // namespace

// Can be called again: a client that is already there stays, and the one passed in is then not
// used.
void TeamFeatureManager::Init(std::unique_ptr<ITeamBackend> backend, std::unique_ptr<ITeamDatabase> database)
{
    // A profile set before Init is kept; having an id source is what marks it as set.
    if (!profile.backendUserTitleId)
        profile = GameProfile();
    if (!_teamBackendIns) {
        _teamBackendIns = backend ? std::move(backend) : std::make_unique<TeamBackendAPI>();
        _teamBackendIns->Init(*this);
    }
    if (!_teamDatabaseIns) {
        _teamDatabaseIns = database ? std::move(database) : std::make_unique<TeamDatabaseAPI>();
        _teamDatabaseIns->Init(*this);
    }
}

// Reads what SignIn last stored, not the live profile, so it can answer before this run has signed
// in.
std::string TeamFeatureManager::GetBackendUserTitleId() const
{
    std::string id = Preferences::GetString(TeamFeatureConfig::BackendUserTitleIdKey, "");
    return id.empty() ? std::string(TeamFeatureConfig::AnonymousUserId) : id;
}

// This is the database client's own id for the player, and it is empty before Init.
std::string TeamFeatureManager::GetUserId() const
{
    return _teamDatabaseIns ? _teamDatabaseIns->GetUserId() : "";
}

// Sign-in.

User TeamFeatureManager::ProfiledUser(User user) const
{
    // Only these three fields come from the game. The team, the requests and the help count stay
    // as they were in the user passed in.
    user.nickname = profile.nickname ? profile.nickname() : std::string();
    user.avatarId = profile.avatarId ? profile.avatarId() : 0;
    user.brilliance = profile.brilliance ? profile.brilliance() : 0;
    return user;
}

// Returns without running the callback when the player is signed in already, the device login has
// not succeeded or there is no id yet; a later call can try again. The answers hold a pointer to
// this manager, so it must outlive them.
void TeamFeatureManager::SignIn(TeamDone callback)
{
    if (signInComplete || !profile.isLoginDeviceSuccess || !profile.isLoginDeviceSuccess())
        return;
    const std::string entityId = profile.backendUserTitleId ? profile.backendUserTitleId() : std::string();
    if (entityId.empty())
        return;
    // Stored before the first database request, because GetBackendUserTitleId answers from this
    // key.
    Preferences::SetString(TeamFeatureConfig::BackendUserTitleIdKey, entityId);
    Database().GetUser(
        [this, callback](User found) {
            // Names just the profile fields, so the write leaves the stored team and requests
            // alone. Sign-in goes on only when it succeeds; otherwise it stays open.
            UpdateUserData(ProfiledUser(std::move(found)), {"nickname", "avatarId", "brilliance"},
                           [this, callback] { AfterUserSignedIn(callback); });
        },
        [this, callback](const std::optional<std::string>& error) {
            // A failed read is not the same as no user. Signing up here would write a fresh user,
            // without a team, over one that may exist.
            if (error) {
                Log::Error("Team sign-in could not read the user: " + *error);
                return;
            }
            Log::Info("No team user yet: signing up");
            SignUp(callback);
        });
}

// Without a team, sign-in is complete at once. With one, the team is read first: a valid record
// gets the player's current entry, and a record that is gone or invalid makes the player leave.
void TeamFeatureManager::AfterUserSignedIn(TeamDone callback)
{
    User* user = GetUser();
    if (!user || user->groupId.empty())
        return SetSignInCompleted(callback);
    const std::string groupId = user->groupId;
    Database().GetGroup(
        groupId,
        [this, callback](GroupDatabaseData group) {
            if (!group.IsValidData())
                return LeaveStaleTeam(callback);
            const User current = *GetUser();
            // The order matters: this call makes the record the held one, FixGroupDataV2 reads it
            // from there and fills memberIds_v2, and SyncGroupData then judges by that map who has
            // left. Run earlier, the clean-up would find an unconverted team without members.
            UpdateUserLeaderboardGroupData(GetUserId(), current, std::move(group), [this, callback] {
                FixGroupDataV2([this, callback] {
                    SetSignInCompleted(callback);
                    SyncGroupData();
                });
            });
        },
        [this, callback, groupId](const std::optional<std::string>& error) {
            // A failed read does not prove the team is gone, so the player keeps it and sign-in
            // stays open for another try.
            if (error) {
                Log::Error("Team sign-in could not read team " + groupId + ": " + *error);
                return;
            }
            LeaveStaleTeam(callback);
        });
}

void TeamFeatureManager::LeaveStaleTeam(TeamDone callback)
{
    // The team is gone, or its record names no team: the player leaves it, and is signed in once that is written.
    User* user = GetUser();
    if (!user)
        return;
    user->groupId.clear();
    // If the write fails, sign-in is not completed, and a later SignIn reads the stored user
    // again.
    Database().PostUserFields(
        *user, {"groupId"}, [this, callback] { SetSignInCompleted(callback); }, LogOnly("Leaving a team that is gone"));
}

// The held user is set only once the record is written, so a failed sign-up leaves no user that
// the database does not know.
void TeamFeatureManager::SignUp(TeamDone callback)
{
    const User fresh = ProfiledUser(User{});
    Database().PostUser(
        fresh,
        [this, fresh, callback] {
            SetUser(fresh);
            SetSignInCompleted(callback);
        },
        LogOnly("Team sign-up"));
}

void TeamFeatureManager::SetSignInCompleted(const TeamDone& callback)
{
    // Two sign-ins can overlap (the login and a cloud sync close together): the player is signed in once.
    if (signInComplete)
        return;
    // Set before the callback runs, so a SignIn called from inside it returns at once.
    signInComplete = true;
    Run(callback);
}

// The held user changes first and the write is taken from it. When the write fails, the held user
// keeps the new values and the callback does not run.
void TeamFeatureManager::UpdateUserData(User newData, std::vector<std::string> fields, TeamDone callback)
{
    SetUser(std::move(newData));
    Database().PostUserFields(*GetUser(), std::move(fields), std::move(callback), LogOnly("Writing the team user"));
}

// The groups service.

template <class T>
void TeamFeatureManager::Deliver(const char* what, const DataAPIResponse& response, const Answer<T>& callback)
{
    // On failure the callback gets false and a default T, and the error is logged after it
    // returns. The callback may be empty.
    if (!response.Result) {
        if (callback)
            callback(false, T{});
        Log::Error(std::string(what) + ": " + (response.ErrorResponse ? response.ErrorResponse->Message : ""));
        return;
    }
    // A successful answer that carries no T still counts as success and delivers a default T, so a
    // caller that needs content has to look into the result.
    const T* result = response.Data<T>();
    if (callback)
        callback(true, result ? *result : T{});
}

// For requests whose answer has no content of interest: the callback gets just the success flag,
// and a failure is logged after it.
void TeamFeatureManager::Deliver(const char* what, const DataAPIResponse& response, const Outcome& callback)
{
    if (callback)
        callback(response.Result);
    if (!response.Result)
        Log::Error(std::string(what) + ": " + (response.ErrorResponse ? response.ErrorResponse->Message : ""));
}

void TeamFeatureManager::CreateGroup(const std::string& groupName, Answer<wire::CreateGroupResult> callback)
{
    Backend().CreateGroup(groupName, [this, callback = std::move(callback)](const DataAPIResponse& response) {
        if (response.Result)
            Log::Info("Group created!");
        Deliver("CreateGroup", response, callback);
    });
}

// Does not go through Deliver, because the type the service answers with differs from the one the
// caller gets: GetGroupsOfUserDone converts between them.
void TeamFeatureManager::GetUserGroups(Answer<std::vector<UserGroupData>> callback)
{
    Backend().GetUserGroups([callback = std::move(callback)](const DataAPIResponse& response) {
        if (!response.Result) {
            if (callback)
                callback(false, {});
            Log::Error("GetUserGroups: " + (response.ErrorResponse ? response.ErrorResponse->Message : ""));
            return;
        }
        if (callback)
            callback(true, GetGroupsOfUserDone(response));
    });
}

// Converted like GetUserGroups. The ids arrive with the admins in front, as GetUsersOfGroupDone
// orders them.
void TeamFeatureManager::GetGroupUsers(const std::string& groupId, Answer<std::vector<std::string>> callback)
{
    Backend().GetGroupUsers(groupId, [callback = std::move(callback)](const DataAPIResponse& response) {
        if (!response.Result) {
            if (callback)
                callback(false, {});
            Log::Error("GetGroupUsers: " + (response.ErrorResponse ? response.ErrorResponse->Message : ""));
            return;
        }
        if (callback)
            callback(true, GetUsersOfGroupDone(response));
    });
}

void TeamFeatureManager::DeleteGroup(const std::string& groupId, Answer<std::string> callback)
{
    Backend().DeleteGroup(groupId, [this, callback = std::move(callback)](const DataAPIResponse& response) {
        Deliver("DeleteGroup", response, callback);
    });
}

// Same contract as DeleteGroup but through the client's cloud call, and logged under its own name
// so the two can be told apart.
void TeamFeatureManager::DeleteGroupCloud(const std::string& groupId, Answer<std::string> callback)
{
    Backend().DeleteGroupCloud(groupId, [this, callback = std::move(callback)](const DataAPIResponse& response) {
        Deliver("DeleteGroupCloud", response, callback);
    });
}

// Applies with the groups service only. The request lists in the team's database record are not
// touched here.
void TeamFeatureManager::RequestToJoinGroup(const std::string& groupId, Answer<wire::ApplyToGroupResult> callback)
{
    Backend().RequestToJoinGroup(groupId, [this, callback = std::move(callback)](const DataAPIResponse& response) {
        Deliver("RequestToJoinGroup", response, callback);
    });
}

void TeamFeatureManager::ListGroupApplications(const std::string& groupId,
                                               Answer<wire::ListGroupApplicationsResult> callback)
{
    Backend().ListGroupApplications(groupId, [this, callback = std::move(callback)](const DataAPIResponse& response) {
        Deliver("ListGroupApplications", response, callback);
    });
}

// Changes the membership at the service only. The database record follows through
// AddNewUserToGroupData, which is a separate call.
void TeamFeatureManager::AcceptMemberJoinGroup(const std::string& groupId, const std::string& userEntityId,
                                               Answer<wire::AcceptGroupApplication> callback)
{
    Backend().AcceptMemberJoinGroup(groupId, userEntityId,
                                    [this, callback = std::move(callback)](const DataAPIResponse& response) {
                                        Deliver("AcceptMemberJoinGroup", response, callback);
                                    });
}

void TeamFeatureManager::RemoveGroupApplication(const std::string& groupId, const std::string& userId, Outcome callback)
{
    Backend().RemoveGroupApplication(groupId, userId,
                                     [this, callback = std::move(callback)](const DataAPIResponse& response) {
                                         Deliver("RemoveGroupApplication", response, callback);
                                     });
}

// The service half of a removal; RemoveUserFromGroupData is the half that cleans the database
// record.
void TeamFeatureManager::RequestRemoveUserInGroup(const std::string& groupId, const std::string& userId,
                                                  Outcome callback)
{
    Backend().RequestRemoveUserInGroup(groupId, userId,
                                       [this, callback = std::move(callback)](const DataAPIResponse& response) {
                                           Deliver("RequestRemoveUserInGroup", response, callback);
                                       });
}

// The new role comes before the previous one. All four arguments are strings, so swapping them
// still compiles.
void TeamFeatureManager::RequestChangeMemberRole(const std::string& groupId, const std::string& userId,
                                                 const std::string& roleId, const std::string& prevRoleId,
                                                 Outcome callback)
{
    Backend().ChangeMemberRole(groupId, userId, roleId, prevRoleId,
                               [this, callback = std::move(callback)](const DataAPIResponse& response) {
                                   Deliver("ChangeMemberRole", response, callback);
                               });
}

// Takes the roles in the same order, new before previous. The lower-case name in the log sets it
// apart from the direct call.
void TeamFeatureManager::RequestChangeMemberRoleCloud(const std::string& groupId, const std::string& userId,
                                                      const std::string& roleId, const std::string& prevRoleId,
                                                      Outcome callback)
{
    Backend().ChangeMemberRoleCloud(groupId, userId, roleId, prevRoleId,
                                    [this, callback = std::move(callback)](const DataAPIResponse& response) {
                                        Deliver("changeMemberRole", response, callback);
                                    });
}

void TeamFeatureManager::SetGroupDataObjects(const std::string& groupId, const std::string& data,
                                             Answer<wire::SetObjectsResult> callback)
{
    Backend().SetGroupDataObjects(groupId, data,
                                  [this, callback = std::move(callback)](const DataAPIResponse& response) {
                                      Deliver("SetGroupDataObjects", response, callback);
                                  });
}

void TeamFeatureManager::GetGroupDataObjects(const std::string& groupId, Answer<wire::GetObjectsResult> callback)
{
    Backend().GetGroupDataObjects(groupId, [this, callback = std::move(callback)](const DataAPIResponse& response) {
        Deliver("GetGroupDataObjects", response, callback);
    });
}

// The flag tells whether the request worked, not whether the player is a member: that is in the
// result, which is a default one after a failure.
void TeamFeatureManager::IsMember(const std::string& groupId, Answer<wire::IsMemberResult> callback)
{
    Backend().IsMember(groupId, [this, callback = std::move(callback)](const DataAPIResponse& response) {
        Deliver("IsMember", response, callback);
    });
}

// The ids travel as one string, handed to the client unchanged.
void TeamFeatureManager::AddMembers(const std::string& groupId, const std::string& userIds, Outcome callback)
{
    Backend().AddMembers(groupId, userIds, [this, callback = std::move(callback)](const DataAPIResponse& response) {
        if (response.Result)
            Log::Info("Add members successfully!");
        Deliver("addMembers", response, callback);
    });
}

void TeamFeatureManager::UpdateGroup(const std::string& groupId, const std::string& groupName,
                                     Answer<wire::UpdateGroupResult> callback)
{
    Backend().UpdateGroup(groupId, groupName, [this, callback = std::move(callback)](const DataAPIResponse& response) {
        if (response.Result)
            Log::Info("Group updated!");
        Deliver("UpdateGroup", response, callback);
    });
}

// Gives an empty list when the response holds no membership result. The id and type come from the
// nested group key, the name from the entry around it.
std::vector<UserGroupData> TeamFeatureManager::GetGroupsOfUserDone(const DataAPIResponse& response)
{
    std::vector<UserGroupData> groups;
    if (const auto* answer = response.Data<wire::ListMembershipResult>())
        for (const wire::GroupWithRoles& group : answer->Groups) {
            UserGroupData data{.groupId = group.Group.Id,
                               .groupType = group.Group.Type,
                               .groupName = group.GroupName,
                               .groupRoles = {}};
            for (const wire::GroupRole& role : group.Roles)
                data.groupRoles.push_back({.RoleId = role.RoleId, .RoleName = role.RoleName});
            groups.push_back(std::move(data));
        }
    return groups;
}

// Admins go to the front and the others to the back in the order met. Member m1, admins a1 and a2,
// then member m2 give {a2, a1, m1, m2}, so several admins end up reversed. An id listed under two
// roles appears twice.
std::vector<std::string> TeamFeatureManager::GetUsersOfGroupDone(const DataAPIResponse& response)
{
    std::vector<std::string> ids;
    if (const auto* answer = response.Data<wire::ListGroupMembersResult>())
        for (const wire::EntityMemberRole& role : answer->Members)
            for (const wire::EntityWithLineage& member : role.Members) {
                Log::Info("Member:" + member.Key.Id + " Role:" + role.RoleId);
                if (role.RoleId == TeamFeatureConfig::RoleAdminId)
                    ids.insert(ids.begin(), member.Key.Id);
                else
                    ids.push_back(member.Key.Id);
            }
    return ids;
}

// A team's record as members come and go.

void TeamFeatureManager::AddNewUserToGroupData(const std::string& userEntityId, const User& user,
                                               GroupDatabaseData group, TeamDone callback, std::int64_t timestamp)
{
    // The change is made twice: on this copy of the record, which becomes the held one in the last
    // step, and as separate writes that name only this member instead of sending the whole record.
    const std::string gid = group.groupId;
    // An applicant's own device follows the admin who accepted it: the admin has dated the entry already, and a
    // member's join time is never written again.
    const bool isDated = group.memberIds_v2.contains(userEntityId) && group.memberIds_v2[userEntityId].AsInteger();
    if (!isDated)
        group.memberIds_v2[userEntityId] = Json(timestamp);
    // Cleaned in the copy only, then the id is appended unless it is there already, so the list
    // holds it once.
    group.memberIds = WithoutEmpty(group.memberIds);
    if (std::ranges::find(group.memberIds, userEntityId) == group.memberIds.end())
        group.memberIds.push_back(userEntityId);
    std::erase_if(group.requestMemberIds, [&](const std::string& id) { return id == userEntityId; });
    auto it = group.requestMemberIds_v2.find(userEntityId);
    if (it != group.requestMemberIds_v2.end()) {
        // Rebuilt without the one key, which keeps the other requests in their order.
        OrderedMap<std::string, Json> kept;
        for (const auto& [key, value] : group.requestMemberIds_v2)
            if (key != userEntityId)
                kept[key] = value;
        group.requestMemberIds_v2 = std::move(kept);
    }
    const std::string what = "Adding " + userEntityId + " to team " + gid;
    // The steps run after this function has returned, so they capture their values by copy.
    // Membership is written before the request marks are cleared: a run cut short in between
    // leaves the player both member and applicant rather than neither.
    std::vector<TeamStep> steps;
    if (!isDated)
        steps.push_back([=, this](TeamDone next) {
            Database().UpdateGroupPropertyAwait(gid, "memberIds_v2/" + userEntityId, Json(timestamp), next,
                                                LogAndGoOn(what, next));
        });
    steps.push_back([=, this](TeamDone next) {
        Database().ChangeGroupList(gid, "memberIds", {userEntityId}, {}, next, LogAndGoOn(what, next));
    });
    // An empty Json as the value stands for removing the key.
    steps.push_back([=, this](TeamDone next) {
        Database().UpdateGroupPropertyAwait(gid, "requestMemberIds_v2/" + userEntityId, Json(), next,
                                            LogAndGoOn(what, next));
    });
    steps.push_back([=, this](TeamDone next) {
        Database().ChangeGroupList(gid, "requestMemberIds", {}, {userEntityId}, next, LogAndGoOn(what, next));
    });
    // Comes last because it replaces the held record with the copy prepared above, after the other
    // writes have been tried.
    steps.push_back(
        [=, this](TeamDone next) { UpdateUserLeaderboardGroupData(userEntityId, user, group, std::move(next)); });
    // Each write is logged when it fails and the next one goes on: nothing written before is undone.
    RunInOrder(std::move(steps), [=] {
        Log::Info("Updated user " + userEntityId + " to group " + gid + "'s leaderboard!");
        Run(callback);
    });
}

// Replaces the held record with the one passed in, whoever the entry belongs to, so it must be the
// team the player is to hold. The rank is written as 0, not as a place. The callback runs whether
// the write succeeds or fails.
void TeamFeatureManager::UpdateUserLeaderboardGroupData(const std::string& userEntityId, const User& user,
                                                        GroupDatabaseData group, TeamDone callback)
{
    LeaderboardUserData entry{.userId = userEntityId,
                              .nickname = user.nickname,
                              .avatarId = user.avatarId,
                              .brilliance = user.brilliance,
                              .helpCount = user.helpCount,
                              .rank = 0};
    group.leaderboard[userEntityId] = entry;
    // Taken before the record is moved away on the next line.
    const std::string gid = group.groupId;
    SetGroupData(std::move(group));
    // The entry goes through its JSON text to become a Json value; the dereference relies on
    // ToJson writing text that parses.
    Database().UpdateGroupPropertyAwait(
        gid, "leaderboard/" + userEntityId + "/", *Json::Parse(ToJson(entry)),
        [=] {
            Log::Info("Updated user " + userEntityId + " to group " + gid + "'s leaderboard!");
            Run(callback);
        },
        LogAndGoOn("Writing the leaderboard entry of " + userEntityId, callback));
}

// Without a record there is nothing to write, and the callback runs at once.
void TeamFeatureManager::RemoveUserFromGroupData(const std::string& userEntityId,
                                                 std::optional<GroupDatabaseData> group, TeamDone callback)
{
    if (!group)
        return Run(callback);
    const std::string gid = group->groupId;
    OrderedMap<std::string, Json> kept;
    for (const auto& [key, value] : group->memberIds_v2)
        if (key != userEntityId)
            kept[key] = value;
    group->memberIds_v2 = std::move(kept);
    const std::string what = "Removing " + userEntityId + " from team " + gid;
    std::vector<TeamStep> steps;
    // The member mark goes first. A run cut short after it leaves a leaderboard entry without a
    // mark, which is what SyncGroupData looks for at a later sign-in.
    steps.push_back([=, this](TeamDone next) {
        Database().UpdateGroupPropertyAwait(gid, "memberIds_v2/" + userEntityId, Json(), next, LogAndGoOn(what, next));
    });
    steps.push_back([=, this](TeamDone next) {
        Database().ChangeGroupList(gid, "memberIds", {}, {userEntityId}, next, LogAndGoOn(what, next));
    });
    // The held record is looked at when this step runs, not when it is queued, since the player
    // may have changed teams while the earlier writes were under way. Removing someone else leaves
    // the held record as it is.
    steps.push_back([=, this](TeamDone next) {
        // Leaving a team left behind keeps the one the player is in now.
        if (const auto held = GetGroupData(); userEntityId == GetUserId() && held && held->groupId == gid)
            SetGroupData(std::nullopt);
        Database().UpdateGroupProperty(gid, "leaderboard/" + userEntityId, Json(), next, LogAndGoOn(what, next));
    });
    RunInOrder(std::move(steps), [=] {
        Log::Info("Removed user " + userEntityId + " from group " + gid + "'s member list!");
        Run(callback);
    });
}

// Acts only on a held record whose memberIds_v2 is entirely empty; a single entry there counts as
// converted.
void TeamFeatureManager::FixGroupDataV2(TeamDone callback)
{
    const std::optional<GroupDatabaseData> group = GetGroupData();
    if (!group || !group->memberIds_v2.empty())
        return Run(callback);
    // Old members keep their order as positions 1, 2, ..., smaller than every join time.
    std::vector<std::pair<std::string, Json>> writes;
    // The value is the position in the old list, and empty ids leave a gap: {"a", "", "b"} gives a
    // = 1 and b = 3, which still sorts in the old order.
    for (std::size_t index = 0; index < group->memberIds.size(); ++index) {
        const std::string& id = group->memberIds[index];
        if (!id.empty() && !group->memberIds_v2.contains(id))
            writes.emplace_back("memberIds_v2/" + id, Json(int(index + 1)));
    }
    // Each old request gets the same mark, 1, so their order among themselves is not carried over.
    for (const std::string& id : group->requestMemberIds)
        if (!id.empty() && !group->requestMemberIds_v2.contains(id))
            writes.emplace_back("requestMemberIds_v2/" + id, Json(1));

    std::vector<TeamStep> steps;
    for (auto& [path, value] : writes)
        steps.push_back([this, gid = group->groupId, path, value](TeamDone next) {
            Database().UpdateGroupPropertyAwait(
                gid, path, value,
                [this, gid, path, value, next] {
                    // The held copy learns the key at once: the clean-up that follows sign-in reads it, and would
                    // otherwise take every carried member for one who left.
                    if (auto held = GetGroupData(); held && held->groupId == gid) {
                        // Splits at the first slash only: "memberIds_v2/abc" has it at index 12,
                        // which leaves the key "abc".
                        const auto slash = path.find('/');
                        auto& map = path.starts_with("memberIds_v2/") ? held->memberIds_v2 : held->requestMemberIds_v2;
                        map[path.substr(slash + 1)] = value;
                        SetGroupData(std::move(held));
                    }
                    next();
                },
                LogAndGoOn("Carrying the old members of team " + gid, next));
        });
    RunInOrder(std::move(steps), std::move(callback));
}

// Takes memberIds_v2 as the truth about who belongs, so FixGroupDataV2 must have run. With a
// leaderboard of a, b and c and marks for a and c, b is removed.
void TeamFeatureManager::SyncGroupData()
{
    const std::optional<GroupDatabaseData> group = GetGroupData();
    if (!group)
        return;
    // Walks a copy, so the removals can change the held record without disturbing the loop.
    // Sign-in has just written the player's own entry, so a player whose mark was taken away
    // meanwhile is found here too, and the held record is dropped.
    for (const auto& [id, entry] : group->leaderboard)
        if (!group->memberIds_v2.contains(id))
            RemoveUserFromGroupData(id, group, [id, gid = group->groupId] {
                Log::Info("Removed user " + id + " who had left group " + gid);
            });
    // Only the admin's device goes on to the service's member list; the other members stop here
    // and do not send the same removals.
    if (GetUserId() != group->groupAdminId)
        return;
    GetGroupUsers(group->groupId, [this, group](bool ok, const std::vector<std::string>& ids) {
        if (!ok)
            return;
        // Anyone the service still lists but the record does not mark as a member is removed from
        // the service: the record decides, not the service.
        for (const std::string& id : ids)
            if (!group->memberIds_v2.contains(id))
                RequestRemoveUserInGroup(group->groupId, id, [id, gid = group->groupId](bool removed) {
                    if (removed)
                        Log::Info("Removed user " + id + " from backend group " + gid);
                });
    });
}

// Reads the user first and hands over to the overload below. When that read fails, nothing is
// cleared, and no caller is told beyond the log.
void TeamFeatureManager::UserClearAllGroupRequests(const std::string& userId, bool isIncludeUserGroupId)
{
    Database().GetUser([this, userId, isIncludeUserGroupId](
                           User user) { UserClearAllGroupRequests(userId, user, isIncludeUserGroupId); },
                       LogOnly("Reading the requests of " + userId), userId);
}

// Withdraws the player from the teams asked, except the current one unless the flag includes it.
// Requests {"A", "B", "A"} with team "B" and the flag off touch only A, once. The user's own list
// of requests is not changed here.
void TeamFeatureManager::UserClearAllGroupRequests(const std::string& userId, const User& user,
                                                   bool isIncludeUserGroupId)
{
    for (const std::string& gid : WithoutEmpty(user.requestGroupIds)) {
        if (!isIncludeUserGroupId && gid == user.groupId)
            continue;
        // The record itself is not used. Reading it shows that the team exists, so nothing is
        // written under a team that is gone.
        Database().GetGroup(
            gid,
            [this, userId, gid](const GroupDatabaseData&) {
                const auto logged = [userId, gid] {
                    Log::Info("Removed user " + userId + " from group " + gid + "'s request list!");
                };
                // The list and the mark are cleared by two independent writes: neither waits for
                // the other, one can fail alone, and each success logs its own line.
                Database().ChangeGroupList(gid, "requestMemberIds", {}, {userId}, logged,
                                           LogOnly("Clearing a request list"));
                Database().UpdateGroupPropertyAwait(gid, "requestMemberIds_v2/" + userId, Json(), logged,
                                                    LogOnly("Clearing a request mark"));
            },
            LogOnly("Reading requested team " + gid));
    }
}

} // namespace quorvel
