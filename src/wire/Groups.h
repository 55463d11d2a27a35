#pragma once

#include "engine/data/OrderedMap.h"
#include "engine/data/Record.h"
#include "wire/Accounts.h"
#include "wire/Operation.h"

#include <cstdint>
#include <string>
#include <vector>

// Backend groups: a named group of players with roles, applications to join it, and data objects kept on it. Teams
// stand on them. Every refusal is a failed request with its code and message, never a success that says no inside.
//
// - Ids. A group's id is made by the server and begins with one of "123456789ABCD", spread evenly, so that a list of
//   groups read from a random one of those characters starts at a random place.
// - Roles. A new group has the roles "admins" (its creator) and "members"; a player holds one role in a group.
// - Entities. A player is named by an entity key of type "title_player_account", a group by one of type "group".

namespace quorvel::wire {

inline constexpr std::string_view EntityPlayerType = "title_player_account";
inline constexpr std::string_view EntityGroupType = "group";
inline constexpr std::string_view RoleAdminId = "admins";
inline constexpr std::string_view RoleMemberId = "members";
/// The first characters of group ids.
inline constexpr std::string_view GroupIdFirstCharacters = "123456789ABCD";
/// The most members a group takes by accepting an application or by "addMembers".
inline constexpr int GroupMemberLimit = 50;
/// The fewest members with which a team is set up for a team tournament.
inline constexpr int TeamTournamentMinMembers = 5;

struct EntityKey {
    std::string Id;
    /// EntityPlayerType or EntityGroupType; empty where the request names only a group.
    std::string Type;

    bool operator==(const EntityKey&) const = default;
};
QUORVEL_RECORD(EntityKey, Id, Type)

struct GroupRole {
    std::string RoleId;
    std::string RoleName;
};
QUORVEL_RECORD(GroupRole, RoleId, RoleName)

struct CreateGroupResult {
    EntityKey Group;
    std::string GroupName;
    std::string AdminRoleId;
    std::string MemberRoleId;
    /// Each role id with its name.
    OrderedMap<std::string, std::string> Roles;
    std::int64_t ProfileVersion = 0;
};
QUORVEL_RECORD(CreateGroupResult, Group, GroupName, AdminRoleId, MemberRoleId, Roles, ProfileVersion)

/// Makes a group with the caller as its admin. A name that another group has is refused (wire::Errors::NameTaken).
struct CreateGroup {
    std::string GroupName;
};
QUORVEL_RECORD(CreateGroup, GroupName)
QUORVEL_OPERATION(CreateGroup, CreateGroupResult, Writes, Player)

struct UpdateGroupResult {
    std::int64_t ProfileVersion = 0;
};
QUORVEL_RECORD(UpdateGroupResult, ProfileVersion)

/// Renames a group; its admin only. The group's own name again is accepted.
struct UpdateGroup {
    EntityKey Group;
    std::string GroupName;
};
QUORVEL_RECORD(UpdateGroup, Group, GroupName)
QUORVEL_OPERATION(UpdateGroup, UpdateGroupResult, Writes, Player)

/// Deletes a group with its roles, applications and data objects; its admin only.
struct DeleteGroup {
    EntityKey Group;
};
QUORVEL_RECORD(DeleteGroup, Group)
QUORVEL_OPERATION(DeleteGroup, Nothing, Writes, Player)

struct GroupWithRoles {
    EntityKey Group;
    std::string GroupName;
    /// The caller's roles there.
    std::vector<GroupRole> Roles;
};
QUORVEL_RECORD(GroupWithRoles, Group, GroupName, Roles)

struct ListMembershipResult {
    std::vector<GroupWithRoles> Groups;
};
QUORVEL_RECORD(ListMembershipResult, Groups)

/// The groups that the caller belongs to.
struct ListMembership {};
QUORVEL_RECORD(ListMembership)
QUORVEL_OPERATION(ListMembership, ListMembershipResult, Reads, Player)

struct EntityWithLineage {
    EntityKey Key;
};
QUORVEL_RECORD(EntityWithLineage, Key)

struct EntityMemberRole {
    std::string RoleId;
    std::string RoleName;
    std::vector<EntityWithLineage> Members;
};
QUORVEL_RECORD(EntityMemberRole, RoleId, RoleName, Members)

struct ListGroupMembersResult {
    /// Per role, its members.
    std::vector<EntityMemberRole> Members;
};
QUORVEL_RECORD(ListGroupMembersResult, Members)

struct ListGroupMembers {
    EntityKey Group;
};
QUORVEL_RECORD(ListGroupMembers, Group)
QUORVEL_OPERATION(ListGroupMembers, ListGroupMembersResult, Reads, Player)

struct ApplyToGroupResult {
    EntityWithLineage Entity;
    EntityKey Group;
    /// When the application lapses, in milliseconds since 1970.
    std::int64_t Expires = 0;
};
QUORVEL_RECORD(ApplyToGroupResult, Entity, Group, Expires)

/// Applies for the caller. Applying again succeeds; a member's application is refused.
struct ApplyToGroup {
    EntityKey Group;
};
QUORVEL_RECORD(ApplyToGroup, Group)
QUORVEL_OPERATION(ApplyToGroup, ApplyToGroupResult, Writes, Player)

struct GroupApplication {
    EntityWithLineage Entity;
    std::int64_t Expires = 0;
    EntityKey Group;
};
QUORVEL_RECORD(GroupApplication, Entity, Expires, Group)

struct ListGroupApplicationsResult {
    std::vector<GroupApplication> Applications;
};
QUORVEL_RECORD(ListGroupApplicationsResult, Applications)

struct ListGroupApplications {
    EntityKey Group;
};
QUORVEL_RECORD(ListGroupApplications, Group)
QUORVEL_OPERATION(ListGroupApplications, ListGroupApplicationsResult, Reads, Player)

/// The admin takes an applicant in as a member: the application must exist, and the group hold fewer than
/// GroupMemberLimit members.
struct AcceptGroupApplication {
    EntityKey Group;
    EntityKey Entity;
};
QUORVEL_RECORD(AcceptGroupApplication, Group, Entity)
QUORVEL_OPERATION(AcceptGroupApplication, Nothing, Writes, Player)

/// Withdraws an application: the group's admin, or the applicant.
struct RemoveGroupApplication {
    EntityKey Group;
    EntityKey Entity;
};
QUORVEL_RECORD(RemoveGroupApplication, Group, Entity)
QUORVEL_OPERATION(RemoveGroupApplication, Nothing, Writes, Player)

/// The admin removes members, or a member removes itself (the last admin too). A player who is no member is refused.
struct RemoveMembers {
    EntityKey Group;
    std::vector<EntityKey> Members;
};
QUORVEL_RECORD(RemoveMembers, Group, Members)
QUORVEL_OPERATION(RemoveMembers, Nothing, Writes, Player)

/// The admin moves members from one role to another.
struct ChangeMemberRole {
    EntityKey Group;
    std::vector<EntityKey> Members;
    std::string OriginRoleId;
    std::string DestinationRoleId;
};
QUORVEL_RECORD(ChangeMemberRole, Group, Members, OriginRoleId, DestinationRoleId)
QUORVEL_OPERATION(ChangeMemberRole, Nothing, Writes, Player)

struct IsMemberResult {
    bool IsMember = false;
};
QUORVEL_RECORD(IsMemberResult, IsMember)

/// Whether the entity is in the group; in the role, when one is given.
struct IsMember {
    EntityKey Group;
    EntityKey Entity;
    std::string RoleId;
};
QUORVEL_RECORD(IsMember, Group, Entity, RoleId)
QUORVEL_OPERATION(IsMember, IsMemberResult, Reads, Player)

struct SetObject {
    std::string ObjectName;
    /// JSON text, kept as it is.
    std::string DataObject;
};
QUORVEL_RECORD(SetObject, ObjectName, DataObject)

struct SetObjectsResult {
    std::int64_t ProfileVersion = 0;
};
QUORVEL_RECORD(SetObjectsResult, ProfileVersion)

/// Sets data objects of a group: its admin only. Every player reads them.
struct SetObjects {
    EntityKey Entity;
    std::vector<SetObject> Objects;
};
QUORVEL_RECORD(SetObjects, Entity, Objects)
QUORVEL_OPERATION(SetObjects, SetObjectsResult, Writes, Player)

struct ObjectResult {
    std::string ObjectName;
    std::string DataObject;
};
QUORVEL_RECORD(ObjectResult, ObjectName, DataObject)

struct GetObjectsResult {
    EntityKey Entity;
    /// By object name.
    OrderedMap<std::string, ObjectResult> Objects;
    std::int64_t ProfileVersion = 0;
};
QUORVEL_RECORD(GetObjectsResult, Entity, Objects, ProfileVersion)

struct GetObjects {
    EntityKey Entity;
};
QUORVEL_RECORD(GetObjects, Entity)
QUORVEL_OPERATION(GetObjects, GetObjectsResult, Reads, Player)

} // namespace quorvel::wire
