#include "server/realtime/rules/Rule.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

// users/<x>: the player x writes the whole record. Another player changes only where x stands with a team, and only
// as the flows of that team need: its admin accepting x (x applied there and is in the backend group now) or kicking x
// (x's record still names the team, and x is told so once), and the leader who has just handed the team over to x
// telling x so, once.

namespace quorvel::server::realtime::rules {

namespace {

constexpr std::array OthersMayChange{"groupId", "requestGroupIds", "inboxMessages"};
constexpr std::string_view KickEntry = "KICK";
constexpr std::string_view LeaderEntry = "INBOX|You have become the team leader";

/// Whether the entries added are the one entry `only`, which the inbox did not hold yet.
bool AddsOnce(const Json& before, const std::vector<std::string>& added, std::string_view only)
{
    const std::vector<std::string> held = TextsOf(before);
    return added.size() == 1 && added.front() == only && std::ranges::find(held, only) == held.end();
}

/// The entries that `after` adds to `before`, when it keeps every entry of `before`; nothing otherwise.
std::optional<std::vector<std::string>> Appended(const Json& before, const Json& after)
{
    const std::vector<std::string> kept = TextsOf(before);
    std::vector<std::string> added = TextsOf(after);
    for (const std::string& entry : kept) {
        const auto found = std::ranges::find(added, entry);
        if (found == added.end())
            return std::nullopt;
        added.erase(found);
    }
    return added;
}

} // namespace

Refusal MayWriteUser(Ask& ask, std::string_view player, const RecordWrite& write)
{
    const std::string& owner = write.record.Keys().at(1);
    if (owner == player)
        return {};
    const Json& before = write.before;
    const Json& after = write.after;
    if (before.IsNull() || after.IsNull())
        return Refused(write.record, "another player's record");
    for (const std::string& key : KeysOf(before, after))
        if (std::ranges::find(OthersMayChange, key) == OthersMayChange.end() && !Same(before[key], after[key]))
            return Refused(write.record, fmt::format("another player's {}", key));

    const std::string teamId = TeamOf(ask, player);
    if (teamId.empty())
        return Refused(write.record, "another player's record, and the writer is in no team");
    Team team(ask, teamId);
    if (!team.Exists())
        return Refused(write.record, "another player's record, and the writer's team is gone");

    const auto inbox = Appended(before["inboxMessages"], after["inboxMessages"]);
    if (!inbox)
        return Refused(write.record, "another player's inbox entries can only be added to");
    const bool groupChanged = !Same(before["groupId"], after["groupId"]);
    const bool requestsChanged = !Same(before["requestGroupIds"], after["requestGroupIds"]);

    if (team.IsAdmin(player)) {
        const std::vector<std::string> asked = TextsOf(before["requestGroupIds"]);
        const bool applied =
            std::ranges::find(asked, teamId) != asked.end() || Holds(team.Record()["requestMemberIds_v2"], owner);
        const bool wasJustMember = TextOf(before["groupId"]) == teamId;
        if (!applied && !wasJustMember && !team.IsMember(owner))
            return Refused(write.record, "the player has nothing to do with the writer's team");
        if (groupChanged) {
            const std::string_view to = TextOf(after["groupId"]);
            const bool accepted = to == teamId && applied && team.IsMember(owner);
            const bool kicked = to.empty() && wasJustMember && !team.IsMember(owner);
            if (!accepted && !kicked)
                return Refused(write.record, "the team of a player is set only by accepting or kicking them");
        }
        if (requestsChanged) {
            const std::vector<std::string> left = TextsOf(after["requestGroupIds"]);
            if (!std::ranges::all_of(
                    left, [&](const std::string& id) { return std::ranges::find(asked, id) != asked.end(); }))
                return Refused(write.record, "another player's requests can only be cleared");
        }
        // The one note that the admin leaves is the kick's, to one whom the backend group has let go.
        const bool kicked = wasJustMember && !team.IsMember(owner);
        if (!inbox->empty() && !(kicked && AddsOnce(before["inboxMessages"], *inbox, KickEntry)))
            return Refused(write.record, "the admin tells a player only that they were kicked, once");
        return {};
    }

    // The leader who has just handed the team over to x tells x once, and changes nothing else: while still holding
    // the admins' role beside x, or just after leaving the backend group, which the hand-over does side by side.
    if (team.NamedLeader() == owner && team.HoldsAdminRole(owner) &&
        (team.HoldsAdminRole(player) || !team.IsMember(player))) {
        if (groupChanged || requestsChanged)
            return Refused(write.record, "only the team's admin changes where another player stands");
        if (!inbox->empty() && !AddsOnce(before["inboxMessages"], *inbox, LeaderEntry))
            return Refused(write.record, "only the new leader's note may be left, once");
        return {};
    }
    return Refused(write.record, "another player's record");
}

} // namespace quorvel::server::realtime::rules
