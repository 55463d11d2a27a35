/*
 * Turns each team operation into a typed wire request and passes it to the platform's backend.
 * Every request ends in Send, which folds the typed answer or the fault into one DataAPIResponse
 * for the caller. Server functions take one step more, through CallFunction, which wraps a name
 * and JSON parameters in a request of its own. Deletions and acceptances replace a successful
 * answer with what the caller needs to know.
 */
#include "teams/backend/TeamBackendAPI.h"

#include "platform/Platform.h"
#include "teams/manager/ITeamFeature.h"
#include "teams/records/TeamFeatureConfig.h"
#include "wire/Groups.h"
#include "wire/PlayerData.h"

namespace quorvel {
namespace {

// Names a group for the group requests, with the type left empty. Requests for a group's stored
// objects use GroupEntity, which fills the type in.
wire::EntityKey GroupKey(const std::string& groupId)
{
    return {.Id = groupId, .Type = {}};
}
wire::EntityKey GroupEntity(const std::string& groupId)
{
    return {.Id = groupId, .Type = std::string(TeamFeatureConfig::EntityGroupType)};
}
wire::EntityKey Player(const std::string& userId)
{
    return {.Id = userId, .Type = std::string(TeamFeatureConfig::EntityUserType)};
}

} // namespace

// The request type alone decides the answer type, through wire::Operation, so callers never name
// it.
template <class Request>
void TeamBackendAPI::Send(const Request& request, Reply reply)
{
    using Answer = typename wire::Operation<Request>::Answer;
    // The callback takes reply over, because the parameter is gone if the answer comes after Send
    // has returned.
    Platform().backend->Call(*this, request, [reply = std::move(reply)](const BackendAnswer<Answer>& answer) {
        if (!reply)
            return;
        // The payload is the answer object itself inside a std::any, so the receiver must cast to
        // exactly the Answer type of that request. On a fault the payload is empty and the fault
        // is passed instead.
        if (answer)
            reply(GetDataAPIResponse(std::any(*answer), std::nullopt));
        else
            reply(GetDataAPIResponse({}, answer.fault));
    });
}

void TeamBackendAPI::CallFunction(const std::string& name, Json parameters, Reply reply)
{
    // The success payload is therefore the answer type of ExecuteFunction, whichever function was
    // called.
    Send(wire::ExecuteFunction{.FunctionName = name, .FunctionParameter = std::move(parameters)}, std::move(reply));
}

void TeamBackendAPI::CreateGroup(const std::string& groupName, Reply reply)
{
    Send(wire::CreateGroup{.GroupName = groupName}, std::move(reply));
}

void TeamBackendAPI::GetUserGroups(Reply reply)
{
    Send(wire::ListMembership{}, std::move(reply));
}

void TeamBackendAPI::GetGroupUsers(const std::string& groupId, Reply reply)
{
    Send(wire::ListGroupMembers{.Group = GroupKey(groupId)}, std::move(reply));
}

void TeamBackendAPI::DeleteGroup(const std::string& groupId, Reply reply)
{
    // The answer carries nothing: the receiver hears which group it was.
    Send(wire::DeleteGroup{.Group = GroupKey(groupId)}, [groupId, reply = std::move(reply)](const DataAPIResponse& r) {
        // A failed response is passed on unchanged, so its fault still reaches the receiver. The
        // id is captured by value because the caller's string may be gone by then.
        reply(r.Result ? GetDataAPIResponse(std::any(groupId), std::nullopt) : r);
    });
}

void TeamBackendAPI::RequestToJoinGroup(const std::string& groupId, Reply reply)
{
    Send(wire::ApplyToGroup{.Group = GroupKey(groupId)}, std::move(reply));
}

void TeamBackendAPI::ListGroupApplications(const std::string& groupId, Reply reply)
{
    Send(wire::ListGroupApplications{.Group = GroupKey(groupId)}, std::move(reply));
}

void TeamBackendAPI::AcceptMemberJoinGroup(const std::string& groupId, const std::string& userEntityId, Reply reply)
{
    // Kept in a variable because it is used twice: sent now, and copied into the callback as the
    // success payload, which tells the receiver both the group and the player.
    const wire::AcceptGroupApplication request{.Group = GroupKey(groupId), .Entity = Player(userEntityId)};
    Send(request, [request, reply = std::move(reply)](const DataAPIResponse& r) {
        reply(r.Result ? GetDataAPIResponse(std::any(request), std::nullopt) : r);
    });
}

void TeamBackendAPI::RemoveGroupApplication(const std::string& groupId, const std::string& userId, Reply reply)
{
    Send(wire::RemoveGroupApplication{.Group = GroupKey(groupId), .Entity = Player(userId)}, std::move(reply));
}

void TeamBackendAPI::RequestRemoveUserInGroup(const std::string& groupId, const std::string& userId, Reply reply)
{
    Send(wire::RemoveMembers{.Group = GroupKey(groupId), .Members = {Player(userId)}}, std::move(reply));
}

void TeamBackendAPI::ChangeMemberRole(const std::string& groupId, const std::string& userId, const std::string& roleId,
                                      const std::string& prevRoleId, Reply reply)
{
    // The parameters put the new role first and the previous one second, while the request starts
    // with the origin. All are strings, so a swap would compile: roleId A with prevRoleId B moves
    // the player from B to A.
    Send(wire::ChangeMemberRole{.Group = GroupKey(groupId),
                                .Members = {Player(userId)},
                                .OriginRoleId = prevRoleId,
                                .DestinationRoleId = roleId},
         std::move(reply));
}

void TeamBackendAPI::SetGroupDataObjects(const std::string& groupId, const std::string& data, Reply reply)
{
    // The whole text is stored as one object under GroupInfoKey.
    Send(
        wire::SetObjects{.Entity = GroupEntity(groupId),
                         .Objects = {{.ObjectName = std::string(TeamFeatureConfig::GroupInfoKey), .DataObject = data}}},
        std::move(reply));
}

void TeamBackendAPI::GetGroupDataObjects(const std::string& groupId, Reply reply)
{
    // Only the group is named, not an object, so the receiver has to pick GroupInfoKey out of the
    // answer.
    Send(wire::GetObjects{.Entity = GroupEntity(groupId)}, std::move(reply));
}

void TeamBackendAPI::IsMember(const std::string& groupId, Reply reply)
{
    // The question is about the local player, whose id comes from the team feature. Without a
    // feature the id is empty and the request is still sent.
    const std::string userId = _teamFeatureIns ? _teamFeatureIns->GetUserId() : std::string();
    Send(wire::IsMember{.Group = GroupKey(groupId), .Entity = Player(userId), .RoleId = {}}, std::move(reply));
}

void TeamBackendAPI::AddMembers(const std::string& groupId, const std::string& userIds, Reply reply)
{
    // The ids travel as one string, neither split nor checked here.
    CallFunction("addMembers", Json::Object{{"inputValue", ""}, {"GroupId", groupId}, {"MemberIDs", userIds}},
                 std::move(reply));
}

void TeamBackendAPI::ChangeMemberRoleCloud(const std::string& groupId, const std::string& userIds,
                                           const std::string& roleId, const std::string& prevRoleId, Reply reply)
{
    CallFunction("changeMemberRole",
                 Json::Object{{"inputValue", ""},
                              {"GroupId", groupId},
                              {"MemberIDs", userIds},
                              {"OriginRoleId", prevRoleId},
                              {"DestinationRoleId", roleId}},
                 std::move(reply));
}

void TeamBackendAPI::DeleteGroupCloud(const std::string& groupId, Reply reply)
{
    CallFunction("deleteGroup", Json::Object{{"inputValue", ""}, {"GroupId", groupId}},
                 [groupId, reply = std::move(reply)](const DataAPIResponse& r) {
                     // The function's own answer is dropped in favour of the group id, so
                     // receivers can handle this and DeleteGroup alike.
                     reply(r.Result ? GetDataAPIResponse(std::any(groupId), std::nullopt) : r);
                 });
}

void TeamBackendAPI::UpdateGroup(const std::string& groupId, const std::string& groupName, Reply reply)
{
    // Sent as a direct request and not through CallFunction, so the payload is the answer of
    // UpdateGroup.
    Send(wire::UpdateGroup{.Group = GroupKey(groupId), .GroupName = groupName}, std::move(reply));
}

} // namespace quorvel
