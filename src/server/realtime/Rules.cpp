/*
 * Decides whether a player may read a node or make a group of record writes, by handing each
 * record to the rule for its place's pattern. A rule that cannot get a fact throws
 * FactUnavailable, which MayRead and MayWrite catch and return as the fault it carries. A write
 * that matches no pattern is refused, while MayWriteAnything answers from the player and the path
 * alone and looks up no facts.
 */
#include "server/realtime/Rules.h"

#include "server/realtime/Places.h"
#include "server/realtime/rules/Rule.h"

namespace quorvel::server::realtime {

namespace {

using rules::Refused;

/// The clock record takes the placeholder only, so that what it holds is always the server's time.
Refusal MayWriteServerTime(const RecordWrite& write)
{
    if (write.after != wire::realtime::ServerTimestamp())
        return Refused(write.record, "only the server's clock may be written here");
    return {};
}

Refusal MayWriteRecord(rules::Ask& ask, std::string_view player, const RecordWrite& write)
{
    if (player.empty())
        return Refused(write.record, "not signed in");
    const auto place = RecordOf(write.record);
    // RecordOf also finds the record that holds a deeper path, so the last test is what turns down
    // a write that names a node inside a record.
    if (!place || !place->place.writable || place->path != write.record)
        return Refused(write.record, "this place is read-only");
    const std::string_view pattern = place->place.pattern;
    if (pattern == "users/*")
        return rules::MayWriteUser(ask, player, write);
    if (pattern == "groups/*")
        return rules::MayWriteGroup(ask, player, write);
    if (pattern == "messages/*/*")
        return rules::MayWriteMessage(ask, player, write);
    if (pattern == "teamTournamentLeaderboard/*/*")
        return rules::MayWriteBoard(ask, player, write);
    if (pattern == "servertime")
        return MayWriteServerTime(write);
    return Refused(write.record, "no rule allows writing here");
}

} // namespace

Refusal MayRead(std::string_view player, const Path& path, Facts& facts)
{
    if (player.empty())
        return Refused(path, "not signed in");
    if (!RecordOf(path) && !IsAboveRecords(path))
        return Refused(path, "no such place");
    // Everything is open to every player but the teams' chats, which only their members read.
    if (path.IsRoot() || path.Keys()[0] == "messages") {
        // The root holds the chats as well, so reading it has to pass the same rule.
        rules::Ask ask(facts);
        try {
            return rules::MayReadMessages(ask, player, path);
        } catch (const rules::FactUnavailable& unavailable) {
            return unavailable.fault;
        }
    }
    return {};
}

bool MayWriteAnything(std::string_view player, const Path& record)
{
    const auto place = RecordOf(record);
    // The pattern is tested before at(1), so a second key is sure to exist: users/u1 is open to
    // player u1 and to no other.
    return !player.empty() && place && place->place.writable && place->path == record &&
           place->place.pattern == "users/*" && record.Keys().at(1) == player;
}

Refusal MayWrite(std::string_view player, std::span<const RecordWrite> writes, Facts& facts)
{
    rules::Ask ask(facts);
    try {
        // The first refusal ends the walk, and an empty list of writes is allowed.
        for (const RecordWrite& write : writes)
            if (Refusal refusal = MayWriteRecord(ask, player, write))
                return refusal;
    } catch (const rules::FactUnavailable& unavailable) {
        return unavailable.fault;
    }
    return {};
}

} // namespace quorvel::server::realtime
