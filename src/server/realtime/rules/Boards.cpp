#include "server/realtime/rules/Rule.h"

#include <algorithm>

// teamTournamentLeaderboard/<event>/<gid>: a team's strength on a tournament's board, posted by its members.

namespace quorvel::server::realtime::rules {

Refusal MayWriteBoard(Ask& ask, std::string_view player, const RecordWrite& write)
{
    Team team(ask, write.record.Keys().at(2));
    if (!team.IsMember(player))
        return Refused(write.record, "only a team's members post its strength");
    if (write.after.IsNull())
        return {};
    const std::optional<std::int64_t> strength = write.after.AsInteger();
    if (!strength || *strength < 0)
        return Refused(write.record, "a team's strength is a whole number");
    // The team's strength is the sum of its members' brilliance on its board, which the rules of the team's record
    // hold to what each has earned.
    std::int64_t sum = 0;
    for (const auto& [member, entry] : ChildrenOf(team.Record()["leaderboard"]))
        sum += std::max<std::int64_t>(entry["brilliance"].AsInteger().value_or(0), 0);
    if (*strength > sum)
        return Refused(write.record, "a team's strength is its members' brilliance, and no more");
    return {};
}

} // namespace quorvel::server::realtime::rules
