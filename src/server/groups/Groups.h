#pragma once

#include "server/Outcome.h"
#include "server/api/Call.h"
#include "server/db/Sql.h"
#include "wire/Operation.h"

#include <string>
#include <string_view>

// The backend groups that teams stand on: the operations that players call, and the checks that the server functions
// on groups share with them. Each runs in its call's transaction; each refusal is a failed call.

namespace quorvel::server {

class Api;

void ServeGroups(Api& api);

namespace groups {

/// The change that a group's members went, some or all (the group deleted), appended for the listeners whose reads
/// rest on membership; its subject is the group's id.
inline constexpr std::string_view MembersChangeKind = "group_members";
/// Notes in the call's changes that members left the group.
inline void MembersLeft(Call& call, std::string_view groupId)
{
    call.Changed(std::string(MembersChangeKind), std::string(groupId));
}

/// How long an application waits for an answer.
inline constexpr std::int64_t ApplicationLife = 30LL * 24 * 3600 * 1000;

/// Whether the text is a group id as the server makes them: one of "123456789ABCD", then 15 of "0-9A-F".
bool IsGroupId(std::string_view id);
/// Refuses, as naming no group, an id that the server would not have made.
std::optional<wire::Fault> CheckGroupId(std::string_view id);
/// A new group id whose first character is the one that the fewest groups begin with, so that the ids are spread
/// evenly over the first characters; ties go to a random one.
Result<std::string> NewGroupId(db::Transaction& transaction);

/// Holds the group's row for the rest of the transaction (see db::LockGroup). The group's new version, or the
/// refusal when there is no such group.
Outcome<std::int64_t> Lock(db::Transaction& transaction, std::string_view groupId);
/// The caller's role in the group, which must be the admins' role.
std::optional<wire::Fault> CheckAdmin(db::Transaction& transaction, std::string_view groupId, std::string_view player);
/// Moves the members from one role to another; each must hold the origin role.
std::optional<wire::Fault> MoveMembers(db::Transaction& transaction, std::string_view groupId,
                                       const std::vector<std::string>& members, std::string_view origin,
                                       std::string_view destination);
/// Puts the player into the group's members role, unless a member already, and withdraws their application there.
/// The group must have been locked, and hold fewer than the limit of members.
std::optional<wire::Fault> Admit(db::Transaction& transaction, std::string_view groupId, std::string_view player,
                                 std::int64_t now);
/// Deletes the group for the caller, who must be its admin, and notes that its members left.
std::optional<wire::Fault> Delete(Call& call, db::Transaction& transaction, std::string_view groupId);

} // namespace groups
} // namespace quorvel::server
