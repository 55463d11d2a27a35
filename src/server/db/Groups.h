#pragma once

#include "server/db/Sql.h"

#include <optional>
#include <string>
#include <vector>

// The backend groups: each group with its name, its members by role, the applications to join it and its data
// objects. Roles are named by their ids ("admins", "members").

namespace quorvel::server::db {

struct GroupRow {
    std::string id;
    std::string name;
    std::string creator;
    std::int64_t created = 0;
    /// Counts the group's changes: each write to it, its members or its objects takes the next.
    std::int64_t version = 0;
    /// One of the world's open teams, whose members are residents.
    bool world = false;
};

struct GroupMemberRow {
    std::string player;
    std::string role;
    std::int64_t joined = 0;
};

struct GroupApplicationRow {
    std::string groupId;
    std::string player;
    std::int64_t expires = 0;
};

/// Adds the group; false, adding nothing, when another group has its name (or its id).
Result<bool> InsertGroup(Transaction& transaction, const GroupRow& group);
/// Counts one more group made by the player on `day` (days since 1970 on the server's calendar), forgetting the days
/// before it, and gives how many they have made that day. The row is held until the commit.
Result<std::int64_t> CountGroupMade(Transaction& transaction, std::string_view player, std::int64_t day);
Result<std::optional<GroupRow>> FindGroup(Transaction& transaction, std::string_view groupId);
Result<std::optional<GroupRow>> FindGroupByName(Transaction& transaction, std::string_view name);
/// Takes the group's next version, which also holds its row until the commit, so that writers of other instances that
/// change the group's members go one after the other, each seeing what the last one left. Nothing when there is no
/// such group.
Result<std::optional<std::int64_t>> LockGroup(Transaction& transaction, std::string_view groupId);
Status RenameGroup(Transaction& transaction, std::string_view groupId, std::string_view name);
/// The group with its members, applications and objects.
Status DeleteGroup(Transaction& transaction, std::string_view groupId);
/// How many groups have ids beginning with each character, for those that have any.
Result<std::vector<std::pair<char, std::int64_t>>> CountGroupsByFirstCharacter(Transaction& transaction);
/// The world's open teams, in the order of their ids.
Result<std::vector<GroupRow>> WorldGroups(Transaction& transaction);

/// Whether the player is a member of the group, in any role.
Result<bool> IsGroupMember(Transaction& transaction, std::string_view groupId, std::string_view player);
/// The player's role in the group; nothing for one who is no member.
Result<std::optional<std::string>> MemberRole(Transaction& transaction, std::string_view groupId,
                                              std::string_view player);
/// The group's members, in the order they joined.
Result<std::vector<GroupMemberRow>> GroupMembersOf(Transaction& transaction, std::string_view groupId);
Result<std::int64_t> CountGroupMembers(Transaction& transaction, std::string_view groupId);
/// How many members of the group hold the role.
Result<std::int64_t> CountInRole(Transaction& transaction, std::string_view groupId, std::string_view role);
/// Adds the member, or gives a member the role.
Status PutMember(Transaction& transaction, std::string_view groupId, const GroupMemberRow& member);
/// Whether there was such a member.
Result<bool> RemoveMember(Transaction& transaction, std::string_view groupId, std::string_view player);
/// The groups that the player belongs to, each with the player's role, in the order joined.
Result<std::vector<std::pair<GroupRow, std::string>>> MembershipsOf(Transaction& transaction, std::string_view player);

/// Adds the application, or renews it.
Status PutApplication(Transaction& transaction, const GroupApplicationRow& application);
/// The application unless it has expired by `now`.
Result<std::optional<GroupApplicationRow>> FindApplication(Transaction& transaction, std::string_view groupId,
                                                           std::string_view player, std::int64_t now);
/// The group's applications that have not expired by `now`, oldest first.
Result<std::vector<GroupApplicationRow>> ApplicationsTo(Transaction& transaction, std::string_view groupId,
                                                        std::int64_t now);
/// Whether there was such an application.
Result<bool> RemoveApplication(Transaction& transaction, std::string_view groupId, std::string_view player);

/// Sets the group's object by name.
Status PutGroupObject(Transaction& transaction, std::string_view groupId, std::string_view name,
                      std::string_view value);
/// The group's objects, as name and value, by name.
Result<std::vector<std::pair<std::string, std::string>>> GroupObjects(Transaction& transaction,
                                                                      std::string_view groupId);

/// What a team asks of a player who joins it without an application: its kind of joining and the brilliance it needs,
/// as its profile says them. The record of the team kept with its chat states the same: this is where the server reads
/// them from.
struct TeamTerms {
    /// `GroupType`: 0 and 2 let anyone join at once, 1 and 3 only by an accepted application.
    std::int64_t groupType = 0;
    std::int64_t requiredBrilliance = 0;

    /// Whether anyone may join at once: the type with its bit of weight 2 cleared is 0.
    bool Open() const { return (groupType & ~std::int64_t{2}) == 0; }
};
/// The team's terms, from its "GroupInformation" object ("TypeJoin", "BrillianceRequired"); nothing when the team has
/// no profile yet, or one that cannot be read.
Result<std::optional<TeamTerms>> ReadTeamTerms(Transaction& transaction, std::string_view groupId);
/// The player's all-time brilliance, as their "WorldWide" statistic holds it; 0 before they posted one.
Result<std::int64_t> ReadPlayerBrilliance(Transaction& transaction, std::string_view player);

} // namespace quorvel::server::db
