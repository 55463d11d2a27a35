#include "server/realtime/rules/Rule.h"

// teamTournamentLeaderboard/<event>/<gid>: a team's strength on a tournament's board, posted by its members.

namespace quorvel::server::realtime::rules {

Refusal MayWriteBoard(Ask& ask, std::string_view player, const RecordWrite& write)
{
    Team team(ask, write.record.Keys().at(2));
    if (!team.IsMember(player))
        return Refused(write.record, "only a team's members post its strength");
    if (!write.after.IsNull() && !write.after.AsInteger())
        return Refused(write.record, "a team's strength is a whole number");
    return {};
}

} // namespace quorvel::server::realtime::rules
