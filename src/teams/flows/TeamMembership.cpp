/*
 * Carries players through making, applying to, joining, leading, leaving and losing a team, both
 * for the player and for an admin who acts on others. Calls are asynchronous, so a flow is a chain
 * in which the next step starts from the callback of the one before, and the caller's own callback
 * runs near the end. The local user and group records are shared by the flows: they are changed in
 * place, then named fields of them are posted. Joining goes through leaving when the player
 * already has a team, and an admin who leaves first hands over the lead or deletes the team.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/hubs/GameEvents.h"
#include "teams/TeamShortcuts.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/popups/PopupMessage.h"

#include <algorithm>

// Who belongs to which team. Each flow changes the backend group first and writes the tree only once the backend
// agreed, step by step; a failed step is logged and ends the flow, and the loading overlay then closes by its own
// time-out.

namespace quorvel {
namespace {

// Makes a failure handler that logs and calls nothing else, so no later step and no caller's
// callback follows from it. The text is moved into the handler, which outlives this call. A
// missing error is logged as "no record".
TeamFallback Stop(std::string what)
{
    return [what = std::move(what)](const std::optional<std::string>& error) {
        Log::Error("[Team] " + what + ": " + error.value_or("no record"));
    };
}

const char* YesNo(bool ok)
{
    return ok ? "True" : "False";
}

// Decides whether a team may go on without members: a pre-created one is kept with its lead open,
// another kind is deleted when no successor is found.
bool IsPreCreated(GroupType type)
{
    return type == GroupType::PublicPreCreate || type == GroupType::PrivatePreCreate;
}

// Keeps a repeated application to the same team from listing its id twice.
void AddOnce(std::vector<std::string>& list, const std::string& entry)
{
    if (std::ranges::find(list, entry) == list.end())
        list.push_back(entry);
}

} // namespace

// The sender is the player's own nickname when there is a user record, while the nickname passed
// in goes into the text. The two can differ: a leaving admin posts the line that names the
// successor. Nobody waits for the message; a failure is logged and holds up no flow.
void TeamFeatureWrapper::PostInfoLine(const std::string& groupId, std::string_view format, std::string_view nickname)
{
    const User* user = GetUser();
    Database().PostMessage(Message{.senderNickname = user ? user->nickname : std::string(nickname),
                                   .senderUserId = GetUserId(),
                                   .text = FormatTeamInfo(format, nickname),
                                   .time = Time::UtcNow().ToString(),
                                   .timestamp = 0,
                                   .messageType = MessageType::INFO},
                           {}, Stop("Posting an info line"), groupId);
}

// Callers go on without waiting for the answer, so the team's database record does not depend on
// this profile having been stored.
void TeamFeatureWrapper::SetGroupDataObjects(const std::string& groupId, const GroupInfo& groupInfo)
{
    _teamFeatureMgr->SetGroupDataObjects(groupId, ToJson(groupInfo), [](bool ok, const wire::SetObjectsResult&) {
        if (ok)
            Log::Info("SetGroupDataObjects done!");
    });
}

// Create.

void TeamFeatureWrapper::RequestCreateGroup(const GroupInfo& groupInfo, TeamDone callback)
{
    OpenUILoading();
    _teamFeatureMgr->CreateGroup(groupInfo.GroupName,
                                 [this, groupInfo, callback](bool ok, const wire::CreateGroupResult& created) {
                                     if (!ok) {
                                         UIWrapper::OpenTeamPopupMessage(TeamFeatureConfig::NameExistPopupInfo());
                                         return CloseUILoading();
                                     }
                                     const std::string gid = created.Group.Id;
                                     SetGroupDataObjects(gid, groupInfo);
                                     GroupDatabaseData group;
                                     group.groupId = gid;
                                     group.groupName = groupInfo.GroupName;
                                     group.groupDescription = groupInfo.GroupDescription;
                                     // The cast checks no range, so the values of TypeJoin must
                                     // line up with those of GroupType. RequestUpdateGroup and
                                     // GetGroupDataObjects rest on the same agreement.
                                     group.groupType = static_cast<GroupType>(groupInfo.TypeJoin);
                                     group.requiredBrilliance = groupInfo.BrillianceRequired;
                                     group.teamBadge = groupInfo.TeamBadge;
                                     // The maker starts as leader, as the admin who is online and
                                     // as the only member, so the record is complete before it is
                                     // first written.
                                     group.groupAdminId = group.onlineAdminId = GetUserId();
                                     group.memberIds = {GetUserId()};
                                     // The join time is stored as currentServerTimestamp itself,
                                     // the team's timestamp below as a thousand times that: 1700
                                     // gives 1700 here and 1700000 there. The search for a
                                     // successor compares the join times, so they must share one
                                     // unit.
                                     group.memberIds_v2[GetUserId()] = Json(std::int64_t(currentServerTimestamp));
                                     group.timestamp = std::int64_t(currentServerTimestamp * 1000);
                                     OnCreateGroup(std::move(group), callback);
                                     GameE().OnTeamCreate();
                                 });
}

void TeamFeatureWrapper::OnCreateGroup(GroupDatabaseData group, TeamDone callback)
{
    User* user = GetUser();
    if (!user)
        return;
    _teamFeatureMgr->UserClearAllGroupRequests(GetUserId(), *user, true);
    // Reads the list of applications, so it has to run before requestGroupIds is cleared below.
    WithdrawApplications(user->requestGroupIds, group.groupId);
    user->groupId = group.groupId;
    user->requestGroupIds.clear();
    TakeProfileBrilliance();
    SetGroupData(group);
    // Posts the fields from the local record changed just above, which is why those changes come
    // first. The team itself is written from the callback, after the user record.
    PostMyUser({"groupId", "requestGroupIds", "brilliance"}, [this, group, callback] {
        Database().PostGroup(
            group,
            [this, callback] {
                Run(callback);
                OnTeamInfoUpdated();
                OnJoinNewTeam();
                CloseUILoading();
            },
            Stop("Writing the new team"));
    });
}

void TeamFeatureWrapper::TakeProfileBrilliance()
{
    // A player without a team keeps the brilliance of the sign-in in its record: the team it now makes or joins
    // counts what the player has now, not that.
    if (User* user = GetUser(); user && _teamFeatureMgr)
        user->brilliance = _teamFeatureMgr->ProfileBrilliance();
}

// Withdraws each listed application except blank ids and the team to keep, and waits for no
// answer. With the ids "a", "" and "b" and "b" to keep, only "a" is withdrawn.
void TeamFeatureWrapper::WithdrawApplications(const std::vector<std::string>& groupIds, const std::string& keep)
{
    for (const std::string& gid : groupIds)
        if (!gid.empty() && gid != keep)
            _teamFeatureMgr->RemoveGroupApplication(gid, GetUserId(), {});
}

// Request, cancel.

void TeamFeatureWrapper::RequestToJoinGroup(const std::string& groupId, TeamDone callback)
{
    OpenUILoading();
    _teamFeatureMgr->RequestToJoinGroup(groupId, [this, groupId, callback](bool ok, const wire::ApplyToGroupResult&) {
        if (!ok) {
            // Only the team applied to is concerned: the player's own team stays as it is.
            Log::Error("Request Join Group Error: " + groupId);
            return CloseUILoading();
        }
        Log::Info("Request to join group: " + groupId);
        OnRequestToJoinGroup(groupId, callback);
    });
}

void TeamFeatureWrapper::OnRequestToJoinGroup(const std::string& groupId, TeamDone callback)
{
    User* user = GetUser();
    if (!user)
        return;
    Message request{.senderNickname = user->nickname,
                    .senderUserId = GetUserId(),
                    .text = team_texts::JoinRequest(GetUserId()),
                    .time = Time::UtcNow().ToString(),
                    .timestamp = 0,
                    .messageType = MessageType::REQUEST};
    AddOnce(user->requestGroupIds, groupId);
    const std::string uid = GetUserId();
    const auto logged = [uid, groupId] {
        Log::Info("Added user " + uid + " to group " + groupId + "'s request list!");
    };
    // A step moves the chain on only by calling next. The handlers made by Stop never call it, so
    // after a failed step neither the remaining steps nor the closing block run.
    RunInOrder({
                   [this, groupId](TeamDone next) {
                       // The record that comes back is not used. The read serves as a test that
                       // the team can still be found before anything is written to it.
                       Database().GetGroup(
                           groupId, [next](const GroupDatabaseData&) { next(); }, Stop("Reading the team applied to"));
                   },
                   [this, groupId, uid, logged](TeamDone next) {
                       // An application is kept in two forms, a mark under the user's id and an
                       // entry in the requestMemberIds list. Both are written here, and both have
                       // to be taken away when it is cancelled or declined.
                       Database().UpdateGroupPropertyAwait(
                           groupId, "requestMemberIds_v2/" + uid, Json(1),
                           [logged, next] {
                               logged();
                               next();
                           },
                           Stop("Marking the request"));
                   },
                   [this, groupId, uid, logged](TeamDone next) {
                       Database().ChangeGroupList(
                           groupId, "requestMemberIds", {uid}, {},
                           [logged, next] {
                               logged();
                               next();
                           },
                           Stop("Listing the request"));
                   },
                   [this, groupId, request](TeamDone next) {
                       Database().PostMessage(request, next, Stop("Posting the join request"), groupId);
                   },
                   [this](TeamDone next) { PostMyUser({"requestGroupIds"}, next); },
               },
               [this, callback] {
                   CloseUILoading();
                   Run(callback);
               });
}

void TeamFeatureWrapper::CancelRequestJoinGroup(const std::string& groupId, const std::string& userId,
                                                TeamDone callback)
{
    OpenUILoading();
    _teamFeatureMgr->RemoveGroupApplication(groupId, userId, [this, groupId, userId, callback](bool ok) {
        Log::Info(std::string("CancelRequestJoinGroup: ") + YesNo(ok));
        // After a refusal the database is left as it was, so the application still stands in both
        // places and the caller's callback does not run.
        if (!ok)
            return CloseUILoading();
        RunInOrder({
                       [this, groupId](TeamDone next) {
                           Database().GetGroup(
                               groupId, [next](const GroupDatabaseData&) { next(); },
                               Stop("Reading the team applied to"));
                       },
                       [this, groupId, userId](TeamDone next) {
                           // An empty Json replaces the 1 that the application wrote under this
                           // user's id; the list entry follows in the next step.
                           Database().UpdateGroupPropertyAwait(groupId, "requestMemberIds_v2/" + userId, Json(), next,
                                                               Stop("Withdrawing the request mark"));
                       },
                       [this, groupId, userId](TeamDone next) {
                           Database().ChangeGroupList(groupId, "requestMemberIds", {}, {userId}, next,
                                                      Stop("Withdrawing the request"));
                       },
                   },
                   [this, groupId, userId, callback] {
                       CloseUILoading();
                       Log::Info("Remove user " + userId + " from group " + groupId + "'s request list!");
                       Run(callback);
                   });
    });
}

// Join.

void TeamFeatureWrapper::JoinGroup(const std::string& groupId, TeamDone callback)
{
    // Listeners on the present team stop before membership changes, so that its events do not
    // arrive in the middle of the move.
    StopAllListenersInGroup();
    OpenUILoading();
    // A player who has a team leaves it first, and the joining starts from the callback of that
    // leave. The leave shows and closes an overlay of its own kind, TEAM_LEAVE, while the plain
    // one opened here is closed at the end of the joining.
    if (IsInGroup())
        LeaveGroup([this, groupId, callback] { AddMembers(groupId, GetUserId(), callback); });
    else
        AddMembers(groupId, GetUserId(), callback);
}

// For the player's own joining only: userId goes to the backend, but the record changed afterwards
// is that of GetUser(). Both calls in JoinGroup therefore pass GetUserId(). For another user's
// membership there is AddMembersSimple, which touches no local record.
void TeamFeatureWrapper::AddMembers(const std::string& groupId, const std::string& userId, TeamDone callback)
{
    _teamFeatureMgr->AddMembers(groupId, userId, [this, groupId, userId, callback](bool ok) {
        if (!ok)
            return CloseUILoading();
        Log::Info("Add Member " + userId + " to group " + groupId);
        User* user = GetUser();
        if (!user)
            return;
        user->groupId = groupId;
        _teamFeatureMgr->UserClearAllGroupRequests(GetUserId(), *user, false);
        // The applications to other teams fall away now that the player has one; the list is read
        // here and emptied on the next line, and OnAddMembers posts the result.
        WithdrawApplications(user->requestGroupIds, groupId);
        user->requestGroupIds.clear();
        OnAddMembers(groupId, callback);
        GameE().OnTeamJoin();
    });
}

// Changes backend membership and nothing else. The callback runs after a refusal too and is not
// told the difference.
void TeamFeatureWrapper::AddMembersSimple(const std::string& groupId, const std::string& userId, TeamDone callback)
{
    _teamFeatureMgr->AddMembers(groupId, userId, [callback](bool) { Run(callback); });
}

void TeamFeatureWrapper::OnAddMembers(const std::string& groupId, TeamDone callback)
{
    const TeamDone end = [this, callback] {
        Run(callback);
        OnTeamInfoUpdated();
        OnJoinNewTeam();
        CloseUILoading();
    };
    // Must come before the post, which names brilliance among the fields to write; the other way
    // round the old value would go out.
    TakeProfileBrilliance();
    PostMyUser({"groupId", "requestGroupIds", "brilliance"}, [this, groupId, end] {
        Database().GetGroup(
            groupId,
            [this, groupId, end](GroupDatabaseData group) {
                const User* user = GetUser();
                if (!user)
                    return;
                const std::string nickname = user->nickname;
                // Serves both ways of joining, with a leader present or without. The argument
                // after runs between the join line and the closing steps, so a promotion line
                // lands behind the join line.
                const auto addMember = [this, nickname, end](GroupDatabaseData joined, TeamDone after) {
                    // The lines are posted once the player is a member, who may post there.
                    AddNewUserToGroupData(GetUserId(), *GetUser(), std::move(joined), [this, nickname, end, after] {
                        PostInfoLine(GetMyGroupId(), TeamFeatureConfig::JoinTeamMessage, nickname);
                        Run(after);
                        end();
                    });
                };
                // With a leader in place the player simply becomes a member, and the empty
                // callback means that no promotion line is posted.
                if (!group.groupAdminId.empty())
                    return addMember(std::move(group), {});
                // A team without a leader: the one who joins takes the role.
                group.groupAdminId = GetUserId();
                // The player is added only after the role has changed in the backend and
                // groupAdminId has been written. The copy of the group passed along already names
                // the new leader, so it agrees with what was written.
                SetRoleAdminCloud(groupId, GetUserId(), [this, group, nickname, addMember] {
                    addMember(group, [this, nickname] {
                        PostInfoLine(GetMyGroupId(), TeamFeatureConfig::PromoteTeamLeaderMessage, nickname);
                    });
                });
            },
            Stop("Reading the joined team"));
    });
}

// Differs from SetRoleAdmin in the manager call it uses and in leaving the local group alone:
// OnAddMembers, which calls it, carries the new leader in its own copy. The callback runs only
// when both the role change and the database write have succeeded.
void TeamFeatureWrapper::SetRoleAdminCloud(const std::string& groupId, const std::string& userId, TeamDone callback)
{
    _teamFeatureMgr->RequestChangeMemberRoleCloud(
        groupId, userId, std::string(TeamFeatureConfig::RoleAdminId), std::string(TeamFeatureConfig::RoleMemberId),
        [this, groupId, userId, callback](bool ok) {
            if (!ok)
                return;
            Database().UpdateGroupProperty(
                groupId, "groupAdminId", Json(userId),
                [groupId, userId, callback] {
                    Log::Info("Set role admin for user " + userId + " in group " + groupId);
                    Run(callback);
                },
                Stop("Taking the lead"));
        });
}

// Accept, decline.

void TeamFeatureWrapper::AcceptMemberJoinGroup(const std::string& groupId, const std::string& userEntityId,
                                               TeamDone callback, TeamDone fallback)
{
    OpenUILoading();
    const TeamDone end = [this, callback] {
        Run(callback);
        OnTeamInfoUpdated();
        CloseUILoading();
    };
    // Kept apart from end so that a refusal reaches the caller as fallback. Both close the
    // overlay, and both do it after the caller's function has run.
    const TeamDone failed = [this, fallback] {
        Run(fallback);
        CloseUILoading();
    };
    // The applicant's record first: an application that was withdrawn, or a player who joined elsewhere, is not
    // taken in.
    Database().GetUser(
        [this, groupId, userEntityId, end, failed](User applicant) {
            // Someone who no longer asks for this team, or is already in it, ends the flow as a
            // success without a backend call, so the caller's callback still runs and the team's
            // news still goes out.
            if (std::ranges::find(applicant.requestGroupIds, groupId) == applicant.requestGroupIds.end() ||
                applicant.groupId == groupId) {
                GameE().OnTeamJoin();
                return end();
            }
            _teamFeatureMgr->AcceptMemberJoinGroup(
                groupId, userEntityId,
                [this, groupId, userEntityId, applicant, end, failed](bool ok, const wire::AcceptGroupApplication&) {
                    if (!ok)
                        return failed();
                    Log::Info("Entity Added to Group: " + userEntityId + " to " + groupId);
                    GameE().OnTeamJoin();
                    // Fetched only now, after two answers have been awaited, because the local
                    // group may have changed or gone in the meantime.
                    auto group = GetGroupData();
                    if (!group)
                        return failed();
                    _teamFeatureMgr->UserClearAllGroupRequests(userEntityId, applicant, false);
                    // A copy is changed, so the call above still gets the applicant with the list
                    // of applications filled, while the record written below has an empty list and
                    // the new team.
                    User joined = applicant;
                    joined.groupId = groupId;
                    joined.requestGroupIds.clear();
                    // The team's record comes first and the applicant's own after it, so end runs
                    // only when the second write is through.
                    AddNewUserToGroupData(userEntityId, joined, *std::move(group), [this, userEntityId, joined, end] {
                        Database().PostUserFields(joined, {"groupId", "requestGroupIds"}, end,
                                                  Stop("Writing the new member"), userEntityId);
                    });
                });
        },
        [failed](const std::optional<std::string>& error) {
            Log::Error("[Team] Reading the applicant: " + error.value_or("no record"));
            failed();
        },
        userEntityId);
}

void TeamFeatureWrapper::DeclineRequestJoinGroup(const std::string& groupId, const std::string& userId,
                                                 TeamDone callback, TeamDone fallback)
{
    OpenUILoading();
    _teamFeatureMgr->RemoveGroupApplication(groupId, userId, [this, groupId, userId, callback, fallback](bool ok) {
        Log::Info(std::string("DeclineRequestJoinGroup: ") + YesNo(ok));
        // The fallback answers for the backend's refusal alone. The two writes that follow hand
        // their failures to Stop, which logs them.
        if (!ok) {
            Run(fallback);
            return CloseUILoading();
        }
        // Takes away the same two forms of the application as CancelRequestJoinGroup, the mark and
        // then the list entry, but without reading the team beforehand.
        Database().UpdateGroupPropertyAwait(
            groupId, "requestMemberIds_v2/" + userId, Json(),
            [this, groupId, userId, callback] {
                Log::Info("Remove user " + userId + " from group " + groupId + "'s request list!");
                Database().ChangeGroupList(
                    groupId, "requestMemberIds", {}, {userId},
                    [this, callback] {
                        Run(callback);
                        CloseUILoading();
                    },
                    Stop("Declining the request"));
            },
            Stop("Declining the request mark"));
    });
}

// Leave.

void TeamFeatureWrapper::LeaveGroup(TeamDone callback)
{
    StopAllListenersInChat();
    // This overlay has its own kind, and whoever ends the flow must close that same kind;
    // OnLeaveGroup does so at its end and SetRoleAdmin when the hand-over fails.
    OpenUILoading(UILoadingType::TEAM_LEAVE);
    // An admin cannot simply go: the lead has to pass to someone or the team has to be deleted, so
    // that path decides first and then comes back to the plain leave where a team remains.
    if (IsGroupAdmin())
        AdminRequestLeaveGroup(GetMyGroupId(), GetUserId(), std::move(callback));
    else
        UserRequestLeaveGroup(GetMyGroupId(), GetUserId(), std::move(callback));
}

void TeamFeatureWrapper::UserRequestLeaveGroup(const std::string& groupId, const std::string& userId, TeamDone callback)
{
    // The line goes to the team that is left, while the player may still post there.
    if (const User* user = GetUser())
        PostInfoLine(groupId, TeamFeatureConfig::LeaveTeamMessage, user->nickname);
    _teamFeatureMgr->RequestRemoveUserInGroup(groupId, userId, [this, groupId, callback](bool ok) {
        if (ok)
            Log::Info("Left backend group " + groupId);
        // The records are cleared whatever the backend answered. A backend membership that remains
        // is found by LeaveTeamsLeftBehind, which compares the backend's list with the current
        // team.
        OnLeaveGroup(callback, false);
        Log::Info(std::string("RequestLeaveGroup: ") + YesNo(ok));
    });
}

void TeamFeatureWrapper::OnLeaveGroup(TeamDone callback, bool isDeleteGroup)
{
    const TeamDone end = [this, callback] {
        Run(callback);
        OnTeamInfoUpdated();
        CloseUILoading(UILoadingType::TEAM_LEAVE);
    };
    // A deleted team has no presence left to update, so this is done only when the team goes on.
    if (!isDeleteGroup)
        UpdateOnlineStatus(false);
    User* user = GetUser();
    if (!user)
        return;
    // Cleared in the local record first, because the post below sends these two fields from it.
    // The local group is kept for now: the callback still needs it to take the player out of the
    // team's record.
    user->groupId.clear();
    user->reportChatMessageIds.clear();
    PostMyUser({"groupId", "reportChatMessageIds"}, [this, isDeleteGroup, end] {
        auto group = GetGroupData();
        // With the team deleted, or no local group held, there is no record to edit; forgetting
        // the local copy is enough.
        if (isDeleteGroup || !group) {
            SetGroupData(std::nullopt);
            return end();
        }
        // True only for a leader who goes without a successor. When the lead was handed over,
        // SetRoleAdmin has already put the new leader into the local group, so this test fails and
        // the team keeps its messages.
        if (IsPreCreated(group->groupType) && group->groupAdminId == GetUserId()) {
            Database().ClearGroupMessages(
                group->groupId, [] { Log::Info("Clear group messages!"); }, Stop("Clearing the messages"));
            // A seeded team left by its leader is open for the next one to lead.
            Database().UpdateGroupProperty(group->groupId, "groupAdminId", Json(std::string()), {},
                                           Stop("Freeing the lead of a seeded team"));
        }
        BeforeRemoveUserFromGroupData();
        _teamFeatureMgr->RemoveUserFromGroupData(GetUserId(), std::move(group), end);
    });
}

// Finds the successor: the member with the smallest positive join time, leaving out the player and
// entries whose value is no integer or is not above zero. With a at 300, b at 100 and c at 0 the
// answer is b. Of two equal times the one met first stays. An empty string means that nobody
// qualifies.
std::string TeamFeatureWrapper::GetUserIdJoinLongestTime() const
{
    const auto group = GetGroupData();
    if (!group)
        return {};
    std::string found;
    std::int64_t earliest = 0;
    for (const auto& [id, joined] : group->memberIds_v2) {
        const auto time = joined.AsInteger();
        if (id == GetUserId() || !time || *time <= 0)
            continue;
        if (found.empty() || *time < earliest) {
            found = id;
            earliest = *time;
        }
    }
    return found;
}

void TeamFeatureWrapper::AdminRequestLeaveGroup(const std::string& groupId, const std::string& userId,
                                                TeamDone callback)
{
    const auto group = GetGroupData();
    const std::string successor = GetUserIdJoinLongestTime();
    // With nobody to take over, a pre-created team is left the ordinary way, which then opens its
    // lead to the next player, and another team is deleted.
    if (successor.empty()) {
        if (group && IsPreCreated(group->groupType))
            return UserRequestLeaveGroup(groupId, userId, std::move(callback));
        RequestDeleteGroup(groupId);
        // The leave continues from the database deletion; the backend deletion started above is
        // not waited for. Passing true tells OnLeaveGroup that no team record is left to edit.
        Database().DeleteGroup(
            groupId, [this, callback] { OnLeaveGroup(callback, true); }, Stop("Deleting the team"));
        return;
    }
    // The hand-over has to be finished before the admin goes, so the leave starts only from its
    // callback.
    SetRoleAdmin(groupId, successor, [this, groupId, userId, successor, callback] {
        // The record is read for the nickname in the promotion line. If it cannot be read, the
        // line and the inbox entry are left out but the leave goes on, since the lead has already
        // passed to the successor.
        Database().GetUser(
            [this, groupId, userId, successor, callback](User next) {
                PostInfoLine(groupId, TeamFeatureConfig::PromoteTeamLeaderMessage, next.nickname);
                Database().ChangeUserList(
                    successor, "inboxMessages", {team_texts::LeaderEntry()}, {},
                    [] { Log::Info("Send promote team leader inbox message"); }, Stop("Telling the new leader"));
                UserRequestLeaveGroup(groupId, userId, callback);
            },
            [this, groupId, userId, callback](const std::optional<std::string>& error) {
                Log::Error("[Team] Reading the new leader: " + error.value_or("no record"));
                UserRequestLeaveGroup(groupId, userId, callback);
            },
            successor);
    });
}

void TeamFeatureWrapper::SetRoleAdmin(const std::string& groupId, const std::string& userId, TeamDone callback)
{
    _teamFeatureMgr->RequestChangeMemberRole(
        groupId, userId, std::string(TeamFeatureConfig::RoleAdminId), std::string(TeamFeatureConfig::RoleMemberId),
        [this, groupId, userId, callback](bool ok) {
            Log::Info(std::string("RequestChangeMemberRole: ") + YesNo(ok));
            if (!ok) {
                // Nobody is told they lead, and the leader stays rather than leave the team without one.
                Log::Error("SetRoleAdmin: error");
                return CloseUILoading(UILoadingType::TEAM_LEAVE);
            }
            // Done before the callback runs, because the leave that follows reads the leader from
            // this local copy.
            if (auto group = GetGroupData()) {
                group->groupAdminId = userId;
                SetGroupData(std::move(group));
            }
            Database().UpdateGroupProperty(
                groupId, "groupAdminId", Json(userId),
                [groupId, userId, callback] {
                    Log::Info("Set role admin for user " + userId + " in group " + groupId);
                    Run(callback);
                },
                [this](const std::optional<std::string>& error) {
                    Log::Error("[Team] Handing the lead over: " + error.value_or(""));
                    // Without the callback the flow does not get to OnLeaveGroup, which would
                    // otherwise close this overlay, so it is closed here.
                    CloseUILoading(UILoadingType::TEAM_LEAVE);
                });
        });
}

// Takes the player out of a team other than the current one. It works from the record passed in,
// not from GetGroupData, and opens no overlay. The farewell line and the presence go first, then
// the lead is passed on or freed, then the record's entries and finally the backend membership are
// removed.
void TeamFeatureWrapper::LeaveOldTeam(GroupDatabaseData oldTeam, TeamDone then)
{
    const std::string gid = oldTeam.groupId;
    const std::string uid = GetUserId();
    const User* user = GetUser();
    const std::string nickname = user ? user->nickname : std::string();
    PostInfoLine(gid, TeamFeatureConfig::LeaveTeamMessage, nickname);
    Database().UpdateGroupPropertyNonAwait(gid, "onlineMemberIds_v3/" + uid, Json());
    // The place of the online admin is emptied here and not given to another, unlike in a kick,
    // where the next online member is named.
    if (oldTeam.onlineAdminId == uid)
        Database().UpdateGroupPropertyNonAwait(gid, "onlineAdminId", Json(std::string()));

    // The record's entries go while the player still counts as a member, the backend group's last.
    const auto leave = [this, gid, uid, oldTeam, then] {
        _teamFeatureMgr->RemoveUserFromGroupData(uid, oldTeam, [this, gid, uid, then] {
            // Continues whatever the backend answers, since by now the team's record no longer
            // needs the player.
            _teamFeatureMgr->RequestRemoveUserInGroup(gid, uid, [then](bool) { Run(then); });
        });
    };
    if (oldTeam.groupAdminId != uid)
        return leave();
    // The same choice as in GetUserIdJoinLongestTime, made on the old team's record. With the
    // player at 50, a at 200 and b at 120 the successor is b: the player's own earlier time does
    // not count.
    std::string successor;
    std::int64_t earliest = 0;
    for (const auto& [id, joined] : oldTeam.memberIds_v2) {
        const auto time = joined.AsInteger();
        if (id != uid && time && *time > 0 && (successor.empty() || *time < earliest)) {
            successor = id;
            earliest = *time;
        }
    }
    // The lead is freed rather than kept by one who is gone, so that the next member to come takes it.
    const auto freeLead = [this, gid, leave] {
        // Success and failure both go on to leave, so a lead that could not be freed does not keep
        // the player in the team.
        Database().UpdateGroupProperty(gid, "groupAdminId", Json(std::string()), leave, [leave](const auto& error) {
            Log::Error("[Team] Freeing the lead: " + error.value_or(""));
            leave();
        });
    };
    if (successor.empty()) {
        // A pre-created team stays, so its lead is freed and the player leaves it. Another kind is
        // deleted whole, and the separate removal of the player is skipped because the record and
        // the backend group go with it.
        if (IsPreCreated(oldTeam.groupType))
            return freeLead();
        RequestDeleteGroup(gid);
        return Database().DeleteGroup(gid, then, Stop("Deleting the old team"));
    }
    // Each step waits for the one before: the tree takes the hand-over only from a leader who is still a member.
    _teamFeatureMgr->RequestChangeMemberRole(
        gid, successor, std::string(TeamFeatureConfig::RoleAdminId), std::string(TeamFeatureConfig::RoleMemberId),
        [this, gid, successor, leave, freeLead](bool ok) {
            // A refused promotion does not stop the leaving, as it does in AdminRequestLeaveGroup:
            // here the player has already moved on, so the lead is freed instead.
            if (!ok)
                return freeLead();
            Database().UpdateGroupProperty(
                gid, "groupAdminId", Json(successor),
                [this, successor, leave] {
                    // Leave is the next step in either case; the inbox entry only informs the
                    // successor, who by this time holds the lead.
                    Database().ChangeUserList(successor, "inboxMessages", {team_texts::LeaderEntry()}, {}, leave,
                                              [leave](const auto& error) {
                                                  Log::Error("[Team] Telling the new leader: " + error.value_or(""));
                                                  leave();
                                              });
                },
                [freeLead](const auto& error) {
                    Log::Error("[Team] Handing the lead over: " + error.value_or(""));
                    freeLead();
                });
        });
}

// Clears up backend memberships that do not match the player's current team. With g1 and g2 in the
// backend's list and g2 as the current team, only g1 is dealt with. How much is undone depends on
// the old team's record: a full leave if it still lists the player, otherwise only the backend
// membership.
void TeamFeatureWrapper::LeaveTeamsLeftBehind()
{
    _teamFeatureMgr->GetUserGroups([this](bool ok, const std::vector<UserGroupData>& groups) {
        if (!ok)
            return;
        const std::string uid = GetUserId();
        for (const UserGroupData& backendGroup : groups) {
            const std::string gid = backendGroup.groupId;
            if (gid.empty() || gid == GetMyGroupId())
                continue;
            Log::Info("Leaving team " + gid + ", which the player was taken out of while away");
            Database().GetGroup(
                gid,
                [this, gid, uid](GroupDatabaseData oldTeam) {
                    // Only a team other than the current one is left, in case the player joined it meanwhile.
                    if (gid == GetMyGroupId())
                        return;
                    if (oldTeam.HasMember(uid))
                        return LeaveOldTeam(std::move(oldTeam), {});
                    _teamFeatureMgr->RequestRemoveUserInGroup(gid, uid, [](bool) {});
                },
                [this, gid, uid](const std::optional<std::string>& error) {
                    // The optional error tells two cases apart. With a text the read failed and
                    // nothing can be concluded, so nothing is changed; without one there is no
                    // record, and only the backend membership remains to be removed.
                    if (error)
                        return Log::Error("[Team] Reading a team left behind: " + *error);
                    _teamFeatureMgr->RequestRemoveUserInGroup(gid, uid, [](bool) {});
                });
        }
    });
}

// Kick.

void TeamFeatureWrapper::RequestKickMemberInGroup(const std::string& groupId, const std::string& memberId,
                                                  TeamDone callback, TeamDone fallback)
{
    // The overlay opened here is closed on each way out that is answered: after a refusal below,
    // or in OnKickMemberInGroup.
    OpenUILoading();
    _teamFeatureMgr->RequestRemoveUserInGroup(groupId, memberId,
                                              [this, groupId, memberId, callback, fallback](bool ok) {
                                                  Log::Info(std::string("RequestKickMemberInGroup: ") + YesNo(ok));
                                                  if (!ok) {
                                                      Run(fallback);
                                                      return CloseUILoading();
                                                  }
                                                  OnKickMemberInGroup(groupId, memberId, callback);
                                              });
}

void TeamFeatureWrapper::OnKickMemberInGroup(const std::string& groupId, const std::string& userId, TeamDone callback)
{
    const TeamDone end = [this, callback] {
        Run(callback);
        OnTeamInfoUpdated();
        CloseUILoading();
    };
    auto group = GetGroupData();
    // The answer may come after the admin's own team has changed, and then the local group must
    // not be edited on behalf of the other team.
    if (!group || group->groupId != groupId)
        return CloseUILoading();
    // The kicked member is no longer online here, nor the one who acts for the team.
    Database().UpdateGroupPropertyNonAwait(groupId, "onlineMemberIds_v3/" + userId, Json());
    // The first online member in the map's order who is not the kicked one takes over. If a is
    // kicked and a, c and d are online, c is named; if only a was online, next stays empty and the
    // field is blanked.
    if (group->onlineAdminId == userId) {
        std::string next;
        for (const auto& [id, mark] : group->onlineMemberIds_v3)
            if (id != userId) {
                next = id;
                break;
            }
        Database().UpdateGroupPropertyNonAwait(groupId, "onlineAdminId", Json(next));
    }
    // Presence is kept in three places, the map handled above and the two lists here, and the id
    // has to leave all three. None of these writes is waited for.
    Database().ChangeGroupList(groupId, "onlineMemberIds_v2", {}, {userId}, {}, Stop("Kicked member's presence"));
    Database().ChangeGroupList(groupId, "onlineMemberIds", {}, {userId}, {}, Stop("Kicked member's presence"));
    // The team's record loses the member before the member's own record is read and changed, so
    // end comes only after both sides have been dealt with.
    _teamFeatureMgr->RemoveUserFromGroupData(userId, std::move(group), [this, groupId, userId, end] {
        Database().GetUser(
            [this, groupId, userId, end](User member) {
                // Only a member of this team is sent away from it, and told.
                if (member.groupId != groupId)
                    return end();
                // Told first: the tree takes the admin's writes to the record only while it still names the team.
                Database().ChangeUserList(
                    userId, "inboxMessages", {team_texts::KickEntry()}, {},
                    [this, member, userId, end]() mutable {
                        member.groupId.clear();
                        Database().PostUserFields(member, {"groupId"}, end, Stop("Writing the kicked member"), userId);
                    },
                    Stop("Telling the kicked member"));
            },
            Stop("Reading the kicked member"), userId);
    });
}

// Edit, delete.

void TeamFeatureWrapper::RequestUpdateGroup(const GroupInfo& groupInfo, TeamDone callback)
{
    OpenUILoading();
    const std::string groupId = GetMyGroupId();
    _teamFeatureMgr->UpdateGroup(groupId, groupInfo.GroupName,
                                 [this, groupId, groupInfo, callback](bool ok, const wire::UpdateGroupResult&) {
                                     if (!ok) {
                                         UIWrapper::OpenTeamPopupMessage(TeamFeatureConfig::NameExistPopupInfo());
                                         return CloseUILoading();
                                     }
                                     SetGroupDataObjects(groupId, groupInfo);
                                     // Fetched after the backend's answer, because the player may
                                     // have left the team meanwhile; without a local group there
                                     // is nothing to edit.
                                     auto group = GetGroupData();
                                     if (!group)
                                         return CloseUILoading();
                                     group->groupName = groupInfo.GroupName;
                                     group->groupDescription = groupInfo.GroupDescription;
                                     group->groupType = static_cast<GroupType>(groupInfo.TypeJoin);
                                     group->requiredBrilliance = groupInfo.BrillianceRequired;
                                     group->teamBadge = groupInfo.TeamBadge;
                                     // The local copy is set before the next line moves the
                                     // content out of group; in the reverse order an emptied
                                     // record would be kept locally.
                                     SetGroupData(group);
                                     OnUpdateGroup(*std::move(group), callback);
                                 });
}

void TeamFeatureWrapper::OnUpdateGroup(GroupDatabaseData newGroupData, TeamDone callback)
{
    // Five writes at once; the end waits for all of them, and a failed one is only logged.
    auto left = std::make_shared<int>(5);
    const TeamDone one = [this, left, callback] {
        if (--*left > 0)
            return;
        Log::Info("Update group data successfully!");
        Run(callback);
        OnTeamInfoUpdated();
        CloseUILoading();
    };
    const TeamFallback failed = [one](const std::optional<std::string>& error) {
        Log::Error("[Team] Editing the team: " + error.value_or(""));
        one();
    };
    const std::string& gid = newGroupData.groupId;
    Database().UpdateGroupProperty(gid, "groupName", Json(newGroupData.groupName), one, failed);
    Database().UpdateGroupProperty(gid, "groupDescription", Json(newGroupData.groupDescription), one, failed);
    Database().UpdateGroupProperty(gid, "groupType", Json(std::int64_t(newGroupData.groupType)), one, failed);
    Database().UpdateGroupProperty(gid, "requiredBrilliance", Json(newGroupData.requiredBrilliance), one, failed);
    // Needs no failed handler: UpdateTeamBadge logs its own failure and runs the callback in that
    // case too, so this write is still counted once.
    UpdateTeamBadge(gid, newGroupData.teamBadge, one);
}

void TeamFeatureWrapper::UpdateTeamBadge(const std::string& groupId, const TeamBadge& teamBadge, TeamDone callback)
{
    // The badge is turned into JSON text and parsed back to get the Json value that a property
    // write takes. The parse result is used unchecked, which relies on ToJson giving text that
    // parses.
    Database().UpdateGroupPropertyAwait(
        groupId, "teamBadge", *Json::Parse(ToJson(teamBadge)),
        [callback] {
            Log::Info("Update team badge successfully!");
            Run(callback);
        },
        [callback](const std::optional<std::string>& error) {
            Log::Error("[Team] Writing the badge: " + error.value_or(""));
            Run(callback);
        });
}

// Deletes the backend group alone and takes no callback. AdminRequestLeaveGroup and LeaveOldTeam
// start the deletion of the database record themselves right after it.
void TeamFeatureWrapper::RequestDeleteGroup(const std::string& groupId)
{
    _teamFeatureMgr->DeleteGroup(groupId, [](bool ok, const std::string& deleted) {
        if (ok)
            Log::Info("Group deleted! " + deleted);
    });
}

void TeamFeatureWrapper::RequestDeleteGroupCloud(const std::string& groupId)
{
    _teamFeatureMgr->DeleteGroupCloud(groupId, [](bool ok, const std::string& deleted) {
        if (ok)
            Log::Info("Group deleted! " + deleted);
    });
}

// The backend's own lists.

void TeamFeatureWrapper::RequestGetUsersOfGroup(const std::string& groupId,
                                                std::function<void(std::optional<std::vector<std::string>>)> callback)
{
    _teamFeatureMgr->GetGroupUsers(groupId, [callback](bool ok, const std::vector<std::string>& ids) {
        // A failure is passed on as an empty optional, which keeps it apart from an empty vector,
        // the answer for a group without members.
        if (callback)
            callback(ok ? std::optional(ids) : std::nullopt);
    });
}

void TeamFeatureWrapper::RequestGetGroupsOfUser()
{
    _teamFeatureMgr->GetUserGroups([this](bool ok, const std::vector<UserGroupData>& groups) {
        if (!ok)
            return;
        // Replaced as a whole by a good answer; after a failed one the previous list stays.
        UserGroups = groups;
        for (const UserGroupData& group : groups) {
            Log::Info("OnGetGroupOfUserDone " + group.groupName + " id: " + group.groupId);
            for (const GroupRoleData& role : group.groupRoles)
                Log::Info("roleid: " + role.RoleId + " role name: " + role.RoleName);
        }
    });
}

// Writes the number of applicants and their ids to the log; nothing is stored or handed back.
void TeamFeatureWrapper::GetAllUserWaitToJoinGroups(const std::string& groupId)
{
    _teamFeatureMgr->ListGroupApplications(groupId, [](bool ok, const wire::ListGroupApplicationsResult& list) {
        if (!ok)
            return;
        Log::Info("Request to join group" + std::to_string(list.Applications.size()));
        for (const wire::GroupApplication& application : list.Applications)
            Log::Info("User: " + application.Entity.Key.Id);
    });
}

// Puts a team record together from the backend alone: the settings come from the stored profile,
// the members from the backend's user list. If the profile is missing or cannot be read, the
// callback does not run. If only the user list fails, it gets a record without members or leader.
void TeamFeatureWrapper::GetGroupDataObjects(const std::string& groupId,
                                             std::function<void(GroupDatabaseData)> callback)
{
    _teamFeatureMgr->GetGroupDataObjects(groupId, [this, groupId, callback](bool ok,
                                                                            const wire::GetObjectsResult& result) {
        if (!ok)
            return;
        const auto found = result.Objects.find(std::string(TeamFeatureConfig::GroupInfoKey));
        if (found == result.Objects.end())
            return;
        Log::Info(found->second.DataObject + " " + found->second.ObjectName);
        const Result<GroupInfo> info = FromJson<GroupInfo>(found->second.DataObject);
        if (!info)
            return Log::Error("[Team] The team profile does not read: " + info.Message());
        Log::Info("group des: " + info->GroupDescription);
        RequestGetUsersOfGroup(groupId, [groupId, info = *info, callback](std::optional<std::vector<std::string>> ids) {
            GroupDatabaseData group;
            group.groupId = groupId;
            group.groupName = info.GroupName;
            group.groupDescription = info.GroupDescription;
            group.groupType = static_cast<GroupType>(info.TypeJoin);
            group.requiredBrilliance = info.BrillianceRequired;
            group.teamBadge = info.TeamBadge;
            if (ids) {
                group.memberIds = *ids;
                // The list carries no join times, so the position stands in for one: of "a" and
                // "b", a gets 1 and b gets 2. Counting starts at 1 because the search for a
                // successor passes over 0.
                for (std::size_t index = 0; index < ids->size(); ++index)
                    group.memberIds_v2[(*ids)[index]] = Json(int(index + 1));
                // The ids come without roles, so the first one is entered as leader; an empty list
                // leaves the field blank.
                if (!ids->empty())
                    group.groupAdminId = ids->front();
            }
            if (callback)
                callback(std::move(group));
        });
    });
}

} // namespace quorvel
