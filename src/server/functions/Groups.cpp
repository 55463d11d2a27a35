/*
 * Lets players join a team, change members' roles and delete a team through named server
 * functions. Each one checks its arguments first, and the two that change members then lock the
 * team before reading its state, so that what they decide on still holds when they write. The
 * rules on who may join or change roles are applied here, while the changes themselves are handed
 * to the groups module. A refusal at any step ends the call and is passed on as it is.
 */
#include "server/functions/Groups.h"

#include "server/Context.h"
#include "server/api/Checks.h"
#include "server/db/Groups.h"
#include "server/functions/Functions.h"
#include "server/groups/Groups.h"
#include "wire/Groups.h"

namespace quorvel::server {
namespace {

using wire::Errors::BadRequest;
using wire::Errors::Forbidden;

// Checks presence and length first, then the id's form, so the database is not asked about a
// malformed id.
Outcome<std::string> GroupArgument(const Json& arguments)
{
    Outcome<std::string> groupId = TextArgument(arguments, "GroupId");
    if (!groupId)
        return groupId;
    if (auto refused = groups::CheckGroupId(*groupId))
        return *refused;
    return groupId;
}

/// `MemberIDs`: one player id.
Outcome<std::string> MemberArgument(const Json& arguments)
{
    Outcome<std::string> member = TextArgument(arguments, "MemberIDs");
    if (!member)
        return member;
    if (!IsPlayerId(*member))
        return Refuse(BadRequest, "MemberIDs is not a player's id");
    return member;
}

/// `GroupId` and `MemberIDs`, both checked.
struct GroupAndMember {
    // Filled by GroupAndMemberArguments once both values have passed, so a holder of this struct
    // need not check them again.
    std::string groupId;
    std::string member;
};

Outcome<GroupAndMember> GroupAndMemberArguments(const Json& arguments)
{
    Outcome<std::string> groupId = GroupArgument(arguments);
    if (!groupId)
        return groupId.Fault();
    Outcome<std::string> member = MemberArgument(arguments);
    if (!member)
        return member.Fault();
    return GroupAndMember{.groupId = std::move(*groupId), .member = std::move(*member)};
}

// The answer of each function here on success: an empty JSON object, as there is nothing to
// report.
const std::string Done = "{}";

/// The caller joins a team without an application: a member already stays one; otherwise the team must let anyone
/// join, have room, and ask no more brilliance than the caller has.
Outcome<std::string> AddMembers(Call& call, const Json& arguments, db::Transaction& transaction)
{
    const Outcome<GroupAndMember> named = GroupAndMemberArguments(arguments);
    if (!named)
        return named.Fault();
    const auto& [groupId, member] = *named;
    if (member != call.player)
        return Refuse(Forbidden, "A player adds only themselves to a team");
    // Taken before membership and terms are read, so that two calls on the same team cannot both
    // act on the state before either has written.
    if (const Outcome<std::int64_t> locked = groups::Lock(transaction, groupId); !locked)
        return locked.Fault();
    const Result<bool> already = db::IsGroupMember(transaction, groupId, call.player);
    if (!already)
        return DatabaseFault();
    // Tested before the terms, so a member who asks again succeeds even if the team has since
    // closed or raised its demand.
    if (*already)
        return Done;
    const Result<std::optional<db::TeamTerms>> terms = db::ReadTeamTerms(transaction, groupId);
    if (!terms)
        return DatabaseFault();
    // A team without stored terms is treated like a closed one.
    if (!*terms || !(*terms)->Open())
        return Refuse(Forbidden, "The team takes members by application only");
    const Result<std::int64_t> brilliance = db::ReadPlayerBrilliance(transaction, call.player);
    if (!brilliance)
        return DatabaseFault();
    // Having exactly the required amount is enough: 500 passes where 500 is asked.
    if (*brilliance < (*terms)->requiredBrilliance)
        return Refuse(Forbidden, "The team needs more brilliance than the player has");
    if (auto refused = groups::Admit(transaction, groupId, call.player, call.now))
        return *refused;
    return Done;
}

/// The admin moves members between roles; a member may move itself to the admins' role while the team has none.
Outcome<std::string> ChangeMemberRole(Call& call, const Json& arguments, db::Transaction& transaction)
{
    const Outcome<GroupAndMember> named = GroupAndMemberArguments(arguments);
    if (!named)
        return named.Fault();
    const auto& [groupId, member] = *named;
    const Outcome<std::string> origin = TextArgument(arguments, "OriginRoleId");
    if (!origin)
        return origin.Fault();
    const Outcome<std::string> destination = TextArgument(arguments, "DestinationRoleId");
    if (!destination)
        return destination.Fault();
    if (const Outcome<std::int64_t> locked = groups::Lock(transaction, groupId); !locked)
        return locked.Fault();
    // CheckAdmin yields a refusal when the caller is not an admin, so this branch is for everyone
    // else. Its own refusal is replaced by the messages below.
    if (groups::CheckAdmin(transaction, groupId, call.player)) {
        const bool promotesItself = member == call.player && *destination == wire::RoleAdminId;
        if (!promotesItself)
            return Refuse(Forbidden, "Only the team's admin changes members' roles");
        // The lock above keeps this count true until the move, so two members cannot both find the
        // role empty and promote themselves.
        const Result<std::int64_t> admins = db::CountInRole(transaction, groupId, wire::RoleAdminId);
        if (!admins)
            return DatabaseFault();
        if (*admins > 0)
            return Refuse(Forbidden, "The team has an admin already");
    }
    // Both the admin's change and the self-promotion end here, with a list of one member.
    if (auto refused = groups::MoveMembers(transaction, groupId, {member}, *origin, *destination))
        return *refused;
    return Done;
}

Outcome<std::string> DeleteGroup(Call& call, const Json& arguments, db::Transaction& transaction)
{
    const Outcome<std::string> groupId = GroupArgument(arguments);
    if (!groupId)
        return groupId.Fault();
    if (auto refused = groups::Delete(call, transaction, *groupId))
        return *refused;
    return Done;
}

} // namespace

// Needs `context.functions` to exist already. Adding a function under a name in use replaces the
// earlier one.
void AddGroupFunctions(Context& context)
{
    context.functions->Add("addMembers", AddMembers);
    context.functions->Add("changeMemberRole", ChangeMemberRole);
    context.functions->Add("deleteGroup", DeleteGroup);
}

} // namespace quorvel::server
