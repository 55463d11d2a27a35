/*
 * Serves the requests that players make about groups: making, renaming and deleting them, listing
 * them and their members, applying, admitting, removing, changing roles and keeping JSON objects
 * on them. ServeGroups binds a handler to each request type; a handler checks the request's keys
 * and text, then works through one database transaction. The handlers that change an existing
 * group's name, members, roles or objects first hold its row with Lock, and check the caller's
 * role after that, so that the answer still stands when the write is made. A handler that refuses
 * midway counts on its earlier writes not being kept. Lock, CheckAdmin, MoveMembers, Admit and
 * Delete sit outside the unnamed namespace, and the handlers here are built on them.
 */
#include "server/groups/Groups.h"

#include "engine/data/Json.h"
#include "server/Context.h"
#include "server/api/Api.h"
#include "server/api/Checks.h"
#include "server/db/Groups.h"
#include "server/realtime/Store.h"
#include "server/secrets/Secrets.h"
#include "wire/Groups.h"
#include "wire/NameFilter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>

namespace quorvel::server {
namespace groups {

using wire::Errors::BadRequest;
using wire::Errors::Forbidden;
using wire::Errors::NotFound;

namespace {

// Texts for display only. What is stored and compared is the role's id, wire::RoleAdminId or
// wire::RoleMemberId.
constexpr std::string_view AdminRoleName = "Administrators";
constexpr std::string_view MemberRoleName = "Members";
/// The most objects that one request sets.
constexpr std::size_t ObjectsPerWrite = 10;

// Falls back to "Members" for whatever is not the admin's id, so it does not show that an id is
// valid: a role that comes from a request goes through IsRole first.
std::string_view RoleName(std::string_view roleId)
{
    return roleId == wire::RoleAdminId ? AdminRoleName : MemberRoleName;
}

bool IsRole(std::string_view roleId)
{
    return roleId == wire::RoleAdminId || roleId == wire::RoleMemberId;
}

/// The group that a key names: a group id, with the group's type or none.
Outcome<std::string> GroupOf(const wire::EntityKey& key)
{
    // An absent type passes and a wrong one is refused, so a player's key cannot be taken for a
    // group's. SetObjects is stricter and wants the type spelled out.
    if (!key.Type.empty() && key.Type != wire::EntityGroupType)
        return Refuse(BadRequest,
                      "The group's key is of type " + key.Type + ", not " + std::string(wire::EntityGroupType));
    // A malformed id gets NotFound, as an unknown group does, while a wrong type is a BadRequest.
    if (auto refused = CheckGroupId(key.Id))
        return *refused;
    return key.Id;
}

/// The player that a key names: a player id, with the player's type or none.
Outcome<std::string> PlayerOf(const wire::EntityKey& key)
{
    if (!key.Type.empty() && key.Type != wire::EntityPlayerType)
        return Refuse(BadRequest,
                      "The player's key is of type " + key.Type + ", not " + std::string(wire::EntityPlayerType));
    // The id comes from the request and may have any length; only its first 32 bytes are repeated
    // in the answer.
    if (!IsPlayerId(key.Id))
        return Refuse(BadRequest, "\"" + key.Id.substr(0, 32) + "\" is not a player's id");
    return key.Id;
}

// The players that a list of keys names, each once, in the order of their first mention. One bad
// key refuses the whole list. The size is checked before repeats are dropped, so a list over
// wire::Limits::Items is refused even if it names a single player many times; this also bounds the
// linear search made for each key.
Outcome<std::vector<std::string>> PlayersOf(const std::vector<wire::EntityKey>& keys)
{
    if (keys.empty())
        return Refuse(BadRequest, "No members are named");
    if (keys.size() > wire::Limits::Items)
        return Refuse(BadRequest, "Too many members at once");
    std::vector<std::string> players;
    for (const wire::EntityKey& key : keys) {
        Outcome<std::string> player = PlayerOf(key);
        if (!player)
            return player.Fault();
        // Repeats must go, because the callers handle the members one by one. For A, A the second
        // removal would find no member and refuse, and the second role change would find A in the
        // new role instead of the origin. A player who names only themselves twice also still
        // counts as leaving by themselves in RemoveMembers.
        if (std::ranges::find(players, *player) == players.end())
            players.push_back(std::move(*player));
    }
    return players;
}

wire::EntityKey PlayerKey(std::string id)
{
    return {.Id = std::move(id), .Type = std::string(wire::EntityPlayerType)};
}

wire::EntityKey GroupKey(std::string id)
{
    return {.Id = std::move(id), .Type = std::string(wire::EntityGroupType)};
}

/// A group's name: text that a player can see, without control characters, not empty and not too long.
std::optional<wire::Fault> CheckName(std::string_view name)
{
    // Counts bytes, not characters, and so puts a bound on the text before the checks below walk
    // through it. The limit of 15 characters comes last, through ShownName.
    if (name.empty() || name.size() > wire::Limits::KeyBytes)
        return Refuse(BadRequest, "A group's name must have 1 to 128 bytes");
    // The parameter is unsigned on purpose. Bytes of UTF-8 text above 0x7f would be negative where
    // char is signed: 0xC3 would be -61, less than 0x20, and an accented letter would be refused
    // as a control character.
    if (std::ranges::any_of(name, [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return Refuse(BadRequest, "A group's name may not hold control characters");
    // Others are shown it as it is made, so it is made in the form they are shown: bounded, with no format characters.
    if (wire::ShownName(name, wire::MaxLengthTeamName) != name)
        return Refuse(BadRequest,
                      "A group's name has at most 15 characters, none of them control or format characters");
    return std::nullopt;
}

/// A team's name as the team forms let a player make one: besides the above, 3 characters at least and no offensive
/// word, as the game's list finds them.
std::optional<wire::Fault> CheckTeamName(const Call& call, std::string_view name)
{
    if (auto refused = CheckName(name))
        return refused;
    // Runs after CheckName, so the length and the word list are only asked about a name that is
    // already bounded and in its shown form.
    if (!wire::IsLongEnoughTeamName(name))
        return Refuse(BadRequest, fmt::format("A team's name has at least {} characters", wire::MinLengthTeamName));
    // The word list may be absent from the context; the name is then accepted without this check.
    if (call.context.names && call.context.names->IsContainsNameOffensive(name))
        return Refuse(BadRequest, "A team's name may not hold an offensive word");
    return std::nullopt;
}

// Reads the group's row or refuses. The outer result tells whether the query worked, the inner
// optional whether the group exists, hence the two dereferences at the end. It takes no lock, so a
// handler that goes on to change the group uses Lock instead.
Outcome<db::GroupRow> Existing(db::Transaction& transaction, std::string_view groupId)
{
    const Result<std::optional<db::GroupRow>> group = db::FindGroup(transaction, groupId);
    if (!group)
        return DatabaseFault();
    if (!*group)
        return Refuse(NotFound, "There is no group with the id " + std::string(groupId));
    return **group;
}

/// The group that a key names, which must exist.
Outcome<db::GroupRow> ExistingOf(db::Transaction& transaction, const wire::EntityKey& key)
{
    const Outcome<std::string> groupId = GroupOf(key);
    if (!groupId)
        return groupId.Fault();
    return Existing(transaction, *groupId);
}

/// Holds the group's row for a change that its admin alone makes: the group's new version.
Outcome<std::int64_t> LockForAdmin(db::Transaction& transaction, std::string_view groupId, std::string_view player)
{
    // The lock comes before the role check. RemoveMembers and ChangeMemberRole hold the same row,
    // so the caller cannot lose the admin's role between this check and the commit. Lock also
    // answers NotFound for a group that is gone, where CheckAdmin alone would answer Forbidden.
    Outcome<std::int64_t> version = Lock(transaction, groupId);
    if (!version)
        return version;
    if (auto refused = CheckAdmin(transaction, groupId, player))
        return *refused;
    return version;
}

// Refuses a name that another group holds. UpdateGroup passes its own group's id, so that renaming
// a group to the name it already has is no conflict; CreateGroup has no id yet and passes none.
// This is an early answer from a plain read: for a new group, the result of InsertGroup decides.
std::optional<wire::Fault> CheckNameFree(db::Transaction& transaction, std::string_view name,
                                         std::string_view ownId = {})
{
    const Result<std::optional<db::GroupRow>> holder = db::FindGroupByName(transaction, name);
    if (!holder)
        return DatabaseFault();
    if (*holder && (*holder)->id != ownId)
        return Refuse(wire::Errors::NameTaken, "A group named \"" + std::string(name) + "\" exists already");
    return std::nullopt;
}

// Makes a group with the caller as its first member and admin. The cheap checks of the name come
// first, then the day's count, the id, the group's row and the member's row. The new group has
// version 1, which is also the ProfileVersion returned.
Outcome<wire::CreateGroupResult> CreateGroup(Call& call, const wire::CreateGroup& request, db::Transaction& transaction)
{
    if (auto refused = CheckTeamName(call, request.GroupName))
        return *refused;
    if (auto refused = CheckNameFree(transaction, request.GroupName))
        return *refused;
    // Counted in the write, so that a refusal counts nothing, and on every instance alike.
    constexpr std::int64_t Day = 24 * 60 * 60 * 1000;
    // The count is kept per player and day number: call.now is in milliseconds, so 172,800,000 /
    // 86,400,000 is day 2. A day therefore starts at a fixed moment for everyone, not 24 hours
    // after a player's first group.
    const Result<std::int64_t> made = db::CountGroupMade(transaction, call.player, call.now / Day);
    if (!made)
        return DatabaseFault();
    // The count already includes this group, hence "greater than": with a bound of 3, the third
    // group gives 3 and passes, and the fourth gives 4 and is refused.
    if (*made > call.context.bounds.groupsMadePerDay)
        return Refuse(wire::Errors::TooManyAttempts,
                      fmt::format("A player makes at most {} groups a day", call.context.bounds.groupsMadePerDay));
    const Result<std::string> id = NewGroupId(transaction);
    if (!id)
        return DatabaseFault();
    const db::GroupRow group{
        .id = *id, .name = request.GroupName, .creator = call.player, .created = call.now, .version = 1};
    // A name taken by a group made at the same moment on another instance is refused as well.
    const Result<bool> inserted = db::InsertGroup(transaction, group);
    if (!inserted)
        return DatabaseFault();
    // A query that worked but inserted nothing means that the name was taken after CheckNameFree
    // had read it.
    if (!*inserted)
        return Refuse(wire::Errors::NameTaken, "A group named \"" + group.name + "\" exists already");
    // The creator's own row is what later makes them admin: CheckAdmin looks at the member's role
    // and not at the group's creator. Without it no one could rename or delete the group or accept
    // an application.
    if (!db::PutMember(transaction, group.id,
                       {.player = call.player, .role = std::string(wire::RoleAdminId), .joined = call.now}))
        return DatabaseFault();
    wire::CreateGroupResult result{.Group = GroupKey(group.id),
                                   .GroupName = group.name,
                                   .AdminRoleId = std::string(wire::RoleAdminId),
                                   .MemberRoleId = std::string(wire::RoleMemberId),
                                   .ProfileVersion = group.version};
    result.Roles[std::string(wire::RoleAdminId)] = std::string(AdminRoleName);
    result.Roles[std::string(wire::RoleMemberId)] = std::string(MemberRoleName);
    return result;
}

// Renames a group for its admin. The name is checked before the row is locked, so that a bad name
// holds up nobody, and the search for another holder runs under the lock. The version returned is
// the one that taking the lock gave.
Outcome<wire::UpdateGroupResult> UpdateGroup(Call& call, const wire::UpdateGroup& request, db::Transaction& transaction)
{
    const Outcome<std::string> groupId = GroupOf(request.Group);
    if (!groupId)
        return groupId.Fault();
    if (auto refused = CheckTeamName(call, request.GroupName))
        return *refused;
    const Outcome<std::int64_t> version = LockForAdmin(transaction, *groupId, call.player);
    if (!version)
        return version.Fault();
    if (auto refused = CheckNameFree(transaction, request.GroupName, *groupId))
        return *refused;
    if (!db::RenameGroup(transaction, *groupId, request.GroupName))
        return DatabaseFault();
    return wire::UpdateGroupResult{.ProfileVersion = *version};
}

// Only unpacks the key. Delete takes the lock, checks the admin and tells of the change.
Outcome<wire::Nothing> DeleteGroup(Call& call, const wire::DeleteGroup& request, db::Transaction& transaction)
{
    const Outcome<std::string> groupId = GroupOf(request.Group);
    if (!groupId)
        return groupId.Fault();
    if (auto refused = Delete(call, transaction, *groupId))
        return *refused;
    return wire::Nothing{};
}

// Lists the caller's own groups, each with the one role the caller holds there. The request's
// content is not used: the player is always the one who calls.
Outcome<wire::ListMembershipResult> ListMembership(Call& call, const wire::ListMembership& /*request*/,
                                                   db::Transaction& transaction)
{
    const auto memberships = db::MembershipsOf(transaction, call.player);
    if (!memberships)
        return DatabaseFault();
    wire::ListMembershipResult result;
    for (const auto& [group, role] : *memberships) {
        result.Groups.push_back({.Group = GroupKey(group.id),
                                 .GroupName = group.name,
                                 .Roles = {wire::GroupRole{.RoleId = role, .RoleName = std::string(RoleName(role))}}});
    }
    return result;
}

Outcome<wire::ListGroupMembersResult> ListGroupMembers(Call& /*call*/, const wire::ListGroupMembers& request,
                                                       db::Transaction& transaction)
{
    const Outcome<db::GroupRow> group = ExistingOf(transaction, request.Group);
    if (!group)
        return group.Fault();
    const auto members = db::GroupMembersOf(transaction, group->id);
    if (!members)
        return DatabaseFault();
    wire::ListGroupMembersResult result;
    // Goes through the members once for each role, so the answer has both roles in a fixed order,
    // admins first, and a role without members still appears with an empty list.
    for (const std::string_view role : {wire::RoleAdminId, wire::RoleMemberId}) {
        wire::EntityMemberRole listed{.RoleId = std::string(role), .RoleName = std::string(RoleName(role))};
        for (const db::GroupMemberRow& member : *members) {
            if (member.role == role)
                listed.Members.push_back({.Key = PlayerKey(member.player)});
        }
        result.Members.push_back(std::move(listed));
    }
    return result;
}

// Records the caller's wish to join, which lasts until call.now + ApplicationLife. The group's row
// is not locked here, so the count of members is only that of the moment; Admit counts again under
// the lock when the admin accepts.
Outcome<wire::ApplyToGroupResult> ApplyToGroup(Call& call, const wire::ApplyToGroup& request,
                                               db::Transaction& transaction)
{
    const Outcome<db::GroupRow> group = ExistingOf(transaction, request.Group);
    if (!group)
        return group.Fault();
    const Result<bool> member = db::IsGroupMember(transaction, group->id, call.player);
    if (!member)
        return DatabaseFault();
    if (*member)
        return Refuse(BadRequest, "The player is a member of the group already");
    // A request reaches the team's admin only where the team forms offer one: a team with room, which asks no more
    // brilliance than the player has. Joining an open team asks the same.
    const Result<std::int64_t> count = db::CountGroupMembers(transaction, group->id);
    if (!count)
        return DatabaseFault();
    // A group exactly at the limit is full: one member below it still takes applications.
    if (*count >= wire::GroupMemberLimit)
        return Refuse(Forbidden, "The group is full");
    const Result<std::optional<db::TeamTerms>> terms = db::ReadTeamTerms(transaction, group->id);
    if (!terms)
        return DatabaseFault();
    // A team without terms, or with a requirement of 0, takes anyone, and the player's brilliance
    // is then not read at all. With a requirement of 100, a player with 99 is refused and one with
    // 100 passes.
    if (*terms && (*terms)->requiredBrilliance > 0) {
        const Result<std::int64_t> brilliance = db::ReadPlayerBrilliance(transaction, call.player);
        if (!brilliance)
            return DatabaseFault();
        if (*brilliance < (*terms)->requiredBrilliance)
            return Refuse(Forbidden, "The team needs more brilliance than the player has");
    }
    const db::GroupApplicationRow application{
        .groupId = group->id, .player = call.player, .expires = call.now + ApplicationLife};
    if (!db::PutApplication(transaction, application))
        return DatabaseFault();
    return wire::ApplyToGroupResult{
        .Entity = {.Key = PlayerKey(call.player)}, .Group = GroupKey(group->id), .Expires = application.expires};
}

Outcome<wire::ListGroupApplicationsResult> ListGroupApplications(Call& call, const wire::ListGroupApplications& request,
                                                                 db::Transaction& transaction)
{
    const Outcome<db::GroupRow> group = ExistingOf(transaction, request.Group);
    if (!group)
        return group.Fault();
    const Result<bool> member = db::IsGroupMember(transaction, group->id, call.player);
    if (!member)
        return DatabaseFault();
    // Each member may look, not only the admin; accepting one is where the admin's role is asked
    // for.
    if (!*member)
        return Refuse(Forbidden, "Only the group's members see its applications");
    const auto applications = db::ApplicationsTo(transaction, group->id, call.now);
    if (!applications)
        return DatabaseFault();
    wire::ListGroupApplicationsResult result;
    for (const db::GroupApplicationRow& application : *applications) {
        result.Applications.push_back({.Entity = {.Key = PlayerKey(application.player)},
                                       .Expires = application.expires,
                                       .Group = GroupKey(group->id)});
    }
    return result;
}

/// A request that names a group and one player: both keys checked.
struct GroupAndPlayer {
    std::string groupId;
    std::string player;
};

// Checks the form of both keys and reads nothing from the database: the group may still not exist
// and the player may be unknown to it.
Outcome<GroupAndPlayer> GroupAndPlayerOf(const wire::EntityKey& group, const wire::EntityKey& player)
{
    Outcome<std::string> groupId = GroupOf(group);
    if (!groupId)
        return groupId.Fault();
    Outcome<std::string> named = PlayerOf(player);
    if (!named)
        return named.Fault();
    return GroupAndPlayer{.groupId = std::move(*groupId), .player = std::move(*named)};
}

// Turns an application into a membership, for the group's admin. The application must be found
// first, because Admit does not ask for one: without that check an admin could add players who
// never applied.
Outcome<wire::Nothing> AcceptGroupApplication(Call& call, const wire::AcceptGroupApplication& request,
                                              db::Transaction& transaction)
{
    const Outcome<GroupAndPlayer> named = GroupAndPlayerOf(request.Group, request.Entity);
    if (!named)
        return named.Fault();
    // These names refer into the outcome above, which has to live as long as they are used.
    const auto& [groupId, applicant] = *named;
    // The group's row is held first, so that two accepts into the last place go one after the other.
    if (const Outcome<std::int64_t> locked = LockForAdmin(transaction, groupId, call.player); !locked)
        return locked.Fault();
    const auto application = db::FindApplication(transaction, groupId, applicant, call.now);
    if (!application)
        return DatabaseFault();
    if (!*application)
        return Refuse(NotFound, "The player has not applied to the group");
    if (auto refused = Admit(transaction, groupId, applicant, call.now))
        return *refused;
    return wire::Nothing{};
}

Outcome<wire::Nothing> RemoveGroupApplication(Call& call, const wire::RemoveGroupApplication& request,
                                              db::Transaction& transaction)
{
    const Outcome<GroupAndPlayer> named = GroupAndPlayerOf(request.Group, request.Entity);
    if (!named)
        return named.Fault();
    const auto& [groupId, applicant] = *named;
    // Only the group's existence matters here, so that a group that is gone is told apart from a
    // missing application. The row itself is not kept.
    if (const Outcome<db::GroupRow> group = Existing(transaction, groupId); !group)
        return group.Fault();
    // Serves two cases with one request: an applicant takes back their own application and needs
    // no role, while anyone else must be the admin, who turns an applicant down this way.
    if (applicant != call.player) {
        if (auto refused = CheckAdmin(transaction, groupId, call.player))
            return Refuse(Forbidden, "Only the applicant or the group's admin may withdraw an application");
    }
    const Result<bool> removed = db::RemoveApplication(transaction, groupId, applicant);
    if (!removed)
        return DatabaseFault();
    // The removal worked but found no row: there was no application to withdraw, which differs
    // from a database failure.
    if (!*removed)
        return Refuse(NotFound, "The player has not applied to the group");
    return wire::Nothing{};
}

/// A write that names a group and some of its players: their keys checked, and the group's row locked until commit.
struct GroupAndMembers {
    std::string groupId;
    std::vector<std::string> members;
};

// The common start of RemoveMembers and ChangeMemberRole. Both keys are checked before the lock,
// so a malformed request does not wait for the row. It leaves the admin's check to the caller,
// since a player who leaves a group needs no role.
Outcome<GroupAndMembers> LockGroupAndMembers(db::Transaction& transaction, const wire::EntityKey& group,
                                             const std::vector<wire::EntityKey>& players)
{
    const Outcome<std::string> groupId = GroupOf(group);
    if (!groupId)
        return groupId.Fault();
    const Outcome<std::vector<std::string>> members = PlayersOf(players);
    if (!members)
        return members.Fault();
    if (const Outcome<std::int64_t> locked = Lock(transaction, *groupId); !locked)
        return locked.Fault();
    return GroupAndMembers{.groupId = *groupId, .members = *members};
}

// Takes members out of a group, all of them or none: the first name that is no member refuses the
// request. Rows are removed first, then the entries in the team's record in a single write, and
// MembersLeft is called last, when both are done.
Outcome<wire::Nothing> RemoveMembers(Call& call, const wire::RemoveMembers& request, db::Transaction& transaction)
{
    const Outcome<GroupAndMembers> named = LockGroupAndMembers(transaction, request.Group, request.Members);
    if (!named)
        return named.Fault();
    const auto& [groupId, members] = *named;
    // Leaving is a list of exactly the caller. A list of the caller and one other player counts as
    // removing others and needs the admin.
    const bool self = members.size() == 1 && members.front() == call.player;
    if (!self) {
        if (auto refused = CheckAdmin(transaction, groupId, call.player))
            return Refuse(Forbidden, "Only the group's admin removes other members");
    }
    std::vector<std::pair<realtime::Path, Json>> entries;
    for (const std::string& member : members) {
        const Result<bool> removed = db::RemoveMember(transaction, groupId, member);
        if (!removed)
            return DatabaseFault();
        if (!*removed)
            return Refuse(NotFound, member + " is not a member of the group");
        // Pairs the member's entry with an empty Json, which stands for its removal. The entries
        // are gathered here and written together after the loop.
        if (const Result<realtime::Path> entry = realtime::Path::Parse("groups/" + groupId + "/memberIds_v2/" + member))
            entries.emplace_back(*entry, Json());
    }
    // The team's record lists its members for the game to read; the entries of those who left go with them, so that
    // no reader sees them in the team for a moment after.
    if (!realtime::WriteAsServer(transaction, call.context.database->GetKind(), entries, call.now))
        return DatabaseFault();
    groups::MembersLeft(call, groupId);
    return wire::Nothing{};
}

// Moves members from one role to the other for the group's admin. The check of the admin and the
// moves run under the lock that LockGroupAndMembers took, so no other role change on the group
// comes between them.
Outcome<wire::Nothing> ChangeMemberRole(Call& call, const wire::ChangeMemberRole& request, db::Transaction& transaction)
{
    const Outcome<GroupAndMembers> named = LockGroupAndMembers(transaction, request.Group, request.Members);
    if (!named)
        return named.Fault();
    const auto& [groupId, members] = *named;
    if (auto refused = CheckAdmin(transaction, groupId, call.player))
        return *refused;
    if (auto refused = MoveMembers(transaction, groupId, members, request.OriginRoleId, request.DestinationRoleId))
        return *refused;
    return wire::Nothing{};
}

Outcome<wire::IsMemberResult> IsMember(Call& /*call*/, const wire::IsMember& request, db::Transaction& transaction)
{
    const Outcome<std::string> player = PlayerOf(request.Entity);
    if (!player)
        return player.Fault();
    // An unknown role is the request's mistake and is refused, whereas an id that cannot be a
    // group's simply gives the answer for no membership.
    if (!request.RoleId.empty() && !IsRole(request.RoleId))
        return Refuse(BadRequest, "There is no role " + request.RoleId.substr(0, 32));
    // A group that is gone has no members.
    if (!IsGroupId(request.Group.Id))
        return wire::IsMemberResult{};
    const auto role = db::MemberRole(transaction, request.Group.Id, *player);
    if (!role)
        return DatabaseFault();
    // The order matters: the role is only dereferenced once it is known to exist. A player with
    // the members' role gives true when no role or the members' role is asked for, and false for
    // the admins' role.
    return wire::IsMemberResult{.IsMember = role->has_value() && (request.RoleId.empty() || **role == request.RoleId)};
}

Outcome<wire::SetObjectsResult> SetObjects(Call& call, const wire::SetObjects& request, db::Transaction& transaction)
{
    // Asks for the type outright, since GroupOf would let a key without one pass.
    if (request.Entity.Type != wire::EntityGroupType)
        return Refuse(BadRequest, "Objects are kept on groups only");
    const Outcome<std::string> groupId = GroupOf(request.Entity);
    if (!groupId)
        return groupId.Fault();
    if (request.Objects.empty() || request.Objects.size() > ObjectsPerWrite)
        return Refuse(BadRequest, "Set 1 to 10 objects at a time");
    // The whole request is checked before the lock and the first write. One bad object among ten
    // therefore changes nothing, and parsing up to ten texts does not keep others waiting for the
    // group's row.
    for (const wire::SetObject& object : request.Objects) {
        if (auto refused = CheckKey("ObjectName", object.ObjectName))
            return *refused;
        if (object.DataObject.size() > wire::Limits::TextBytes || !Json::Parse(object.DataObject))
            return Refuse(BadRequest, object.ObjectName + " is not JSON text of at most 64 KiB");
    }
    // The lock is taken once for the request, so ten objects share one new version.
    const Outcome<std::int64_t> version = LockForAdmin(transaction, *groupId, call.player);
    if (!version)
        return version.Fault();
    for (const wire::SetObject& object : request.Objects) {
        if (!db::PutGroupObject(transaction, *groupId, object.ObjectName, object.DataObject))
            return DatabaseFault();
    }
    return wire::SetObjectsResult{.ProfileVersion = *version};
}

// Returns all of a group's objects by name, as the JSON text that was stored, with the version
// from the group's row. It only reads, so the version does not move.
Outcome<wire::GetObjectsResult> GetObjects(Call& /*call*/, const wire::GetObjects& request,
                                           db::Transaction& transaction)
{
    const Outcome<db::GroupRow> group = ExistingOf(transaction, request.Entity);
    if (!group)
        return group.Fault();
    const auto objects = db::GroupObjects(transaction, group->id);
    if (!objects)
        return DatabaseFault();
    wire::GetObjectsResult result{.Entity = GroupKey(group->id), .ProfileVersion = group->version};
    for (const auto& [name, value] : *objects)
        result.Objects[name] = wire::ObjectResult{.ObjectName = name, .DataObject = value};
    return result;
}

} // namespace

bool IsGroupId(std::string_view id)
{
    // The length is tested first, because front() must not be called on an empty text. Digits and
    // capitals only: an id with a lower-case "a" is refused, which is why NewGroupId turns its
    // digits to upper case.
    return id.size() == 16 && wire::GroupIdFirstCharacters.find(id.front()) != std::string_view::npos &&
           id.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

std::optional<wire::Fault> CheckGroupId(std::string_view id)
{
    if (!IsGroupId(id))
        return Refuse(NotFound, "There is no group with the id \"" + std::string(id.substr(0, 32)) + "\"");
    return std::nullopt;
}

// Makes an id whose first character is one of those that the fewest groups have, so that groups
// spread evenly over wire::GroupIdFirstCharacters. The remaining characters are random.
Result<std::string> NewGroupId(db::Transaction& transaction)
{
    const auto counts = db::CountGroupsByFirstCharacter(transaction);
    if (!counts)
        return Error{counts.Message()};
    std::int64_t fewest = std::numeric_limits<std::int64_t>::max();
    std::string candidates;
    for (const char first : wire::GroupIdFirstCharacters) {
        const auto found = std::ranges::find(*counts, first, &std::pair<char, std::int64_t>::first);
        // A character that no group has yet may be absent from the counts and stands for 0, which
        // makes it a first choice.
        const std::int64_t count = found == counts->end() ? 0 : found->second;
        // A smaller count starts the list of candidates anew and an equal one joins it. For counts
        // of 3, 1 and 1, the first character is listed, then dropped for the second, and the third
        // joins the second. The starting maximum lets the first character in.
        if (count < fewest) {
            fewest = count;
            candidates.clear();
        }
        if (count == fewest)
            candidates += first;
    }
    std::string rest = secrets::RandomHex(8);
    // Breaks the tie with the first two hex digits, a number from 0 to 255: "a7" is 167, and with
    // two candidates 167 % 2 = 1 picks the second.
    const std::size_t pick = std::size_t(std::stoul(rest.substr(0, 2), nullptr, 16)) % candidates.size();
    std::ranges::transform(rest, rest.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    // The candidate takes the place of the first random digit, so the length stays the same and
    // the id has the form that IsGroupId asks for.
    return candidates[pick] + rest.substr(1);
}

// Holds the group's row until the transaction ends and gives the group's version. Handlers that
// read a role or a count and then write must call it before the read; otherwise two of them could
// act on the same old state.
Outcome<std::int64_t> Lock(db::Transaction& transaction, std::string_view groupId)
{
    const Result<std::optional<std::int64_t>> version = db::LockGroup(transaction, groupId);
    if (!version)
        return DatabaseFault();
    if (!*version)
        return Refuse(NotFound, "There is no group with the id " + std::string(groupId));
    return **version;
}

std::optional<wire::Fault> CheckAdmin(db::Transaction& transaction, std::string_view groupId, std::string_view player)
{
    const Result<std::optional<std::string>> role = db::MemberRole(transaction, groupId, player);
    if (!role)
        return DatabaseFault();
    // A player who is no member has no role, and an empty optional never equals one that holds the
    // admin's id, so strangers and plain members are refused alike.
    if (*role != std::optional<std::string>(wire::RoleAdminId))
        return Refuse(Forbidden, "Only the group's admin may do this");
    return std::nullopt;
}

// Changes the role of each member from origin to destination. The caller must hold the group's row
// and have checked the right to do this, as neither is done here. Members are checked and written
// one after the other, so a refusal at the third comes after two writes and must end the
// transaction.
std::optional<wire::Fault> MoveMembers(db::Transaction& transaction, std::string_view groupId,
                                       const std::vector<std::string>& members, std::string_view origin,
                                       std::string_view destination)
{
    if (!IsRole(origin) || !IsRole(destination))
        return Refuse(BadRequest, "The roles are \"admins\" and \"members\"");
    for (const std::string& member : members) {
        const Result<std::optional<std::string>> role = db::MemberRole(transaction, groupId, member);
        if (!role)
            return DatabaseFault();
        if (!*role)
            return Refuse(NotFound, member + " is not a member of the group");
        // The origin has to match what is stored, so a request based on an outdated list of roles
        // is refused instead of being applied.
        if (**role != origin)
            return Refuse(BadRequest, member + " does not hold the role " + std::string(origin));
        if (!db::PutMember(transaction, groupId, {.player = member, .role = std::string(destination), .joined = 0}))
            return DatabaseFault();
    }
    return std::nullopt;
}

// Makes the player a plain member and clears their application. The caller must hold the group's
// row: the count and the write after it are one step only under that lock, and two admissions into
// the last place would otherwise both see room.
std::optional<wire::Fault> Admit(db::Transaction& transaction, std::string_view groupId, std::string_view player,
                                 std::int64_t now)
{
    const Result<bool> member = db::IsGroupMember(transaction, groupId, player);
    if (!member)
        return DatabaseFault();
    // A player who is in already keeps their row and role, and is not refused even when the group
    // is full; only a leftover application is cleared.
    if (!*member) {
        const Result<std::int64_t> count = db::CountGroupMembers(transaction, groupId);
        if (!count)
            return DatabaseFault();
        if (*count >= wire::GroupMemberLimit)
            return Refuse(Forbidden, "The group is full");
        if (!db::PutMember(transaction, groupId,
                           {.player = std::string(player), .role = std::string(wire::RoleMemberId), .joined = now}))
            return DatabaseFault();
    }
    // Only a failed query is a fault here. Finding no application to remove is fine, unlike in
    // RemoveGroupApplication.
    if (!db::RemoveApplication(transaction, groupId, player))
        return DatabaseFault();
    return std::nullopt;
}

// Deletes a group for its admin. The lock makes it wait for a change under way and also gives
// NotFound when the group is already gone, so a second deletion is refused. MembersLeft is called
// only after the deletion has worked.
std::optional<wire::Fault> Delete(Call& call, db::Transaction& transaction, std::string_view groupId)
{
    if (const Outcome<std::int64_t> locked = LockForAdmin(transaction, groupId, call.player); !locked)
        return locked.Fault();
    if (!db::DeleteGroup(transaction, groupId))
        return DatabaseFault();
    MembersLeft(call, groupId);
    return std::nullopt;
}

} // namespace groups

// Ties each request type to its handler. The handlers are in an unnamed namespace, so a new one is
// reached only once it is added here.
void ServeGroups(Api& api)
{
    using namespace groups;
    api.Serve<wire::CreateGroup>(CreateGroup);
    api.Serve<wire::UpdateGroup>(UpdateGroup);
    api.Serve<wire::DeleteGroup>(DeleteGroup);
    api.Serve<wire::ListMembership>(ListMembership);
    api.Serve<wire::ListGroupMembers>(ListGroupMembers);
    api.Serve<wire::ApplyToGroup>(ApplyToGroup);
    api.Serve<wire::ListGroupApplications>(ListGroupApplications);
    api.Serve<wire::AcceptGroupApplication>(AcceptGroupApplication);
    api.Serve<wire::RemoveGroupApplication>(RemoveGroupApplication);
    api.Serve<wire::RemoveMembers>(RemoveMembers);
    api.Serve<wire::ChangeMemberRole>(ChangeMemberRole);
    api.Serve<wire::IsMember>(IsMember);
    api.Serve<wire::SetObjects>(SetObjects);
    api.Serve<wire::GetObjects>(GetObjects);
}

} // namespace quorvel::server
