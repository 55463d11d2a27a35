/*
 * Ends sessions and remembers in memory which have ended. EndSessions writes the ending to the
 * database and adds a change about it in the same call; Follow passes such changes from the feed
 * to Note, which keeps them by token hash or by player, and HasEnded looks in both maps. One mutex
 * guards the maps, so Note and HasEnded may run on different threads.
 */
#include "server/accounts/Sessions.h"

#include "engine/data/Json.h"
#include "server/db/Accounts.h"

#include <algorithm>

namespace quorvel::server {

std::string SessionEndedBody(std::string_view tokenHash, std::int64_t expires)
{
    return Json(Json::Object{{"Hash", Json(std::string(tokenHash))}, {"Expires", Json(expires)}}).Dump();
}

Status EndSessions(Call& call, db::Transaction& transaction, std::string_view player, std::string_view tokenHash,
                   std::int64_t expires)
{
    // A failed write returns here, before any change tells of an ending.
    if (Status ended = db::EndSessions(transaction, player, tokenHash); !ended)
        return ended;
    call.Changed(std::string(SessionEndedChange), std::string(player),
                 tokenHash.empty() ? Json(Json::Object{{"At", Json(RealNow())}}).Dump()
                                   : SessionEndedBody(tokenHash, expires));
    return {};
}

void EndedSessions::Follow(Feed& feed)
{
    feed.Follow([this](const db::Change& change) {
        if (change.kind == SessionEndedChange)
            Note(change);
    });
}

void EndedSessions::Note(const db::Change& change)
{
    const Result<Json> body = Json::Parse(change.body);
    if (!body)
        return;
    const std::scoped_lock lock(mutex);
    const std::string* hash = (*body)["Hash"].AsText();
    if (!hash) {
        // An ending written without its time reaches every session opened until now.
        const std::int64_t at = (*body)["At"].AsInteger().value_or(RealNow());
        std::int64_t& before = players[change.subject];
        // The later time stays: an ending at 500 heard after one at 900 leaves 900.
        before = std::max(before, at);
        return;
    }
    const std::int64_t expires = (*body)["Expires"].AsInteger().value_or(0);
    // A session past its expiry has ended anyway: only those that still live need remembering.
    if (sessions.size() > 10'000) {
        const std::int64_t now = RealNow();
        // Sweeping only above 10,000 entries spares most notes the full scan.
        std::erase_if(sessions, [&](const auto& entry) { return entry.second < now; });
    }
    sessions[*hash] = expires;
}

bool EndedSessions::HasEnded(const Session& session, std::int64_t now) const
{
    // A session without a player counts as not ended, even past its expiry.
    if (session.player.empty())
        return false;
    if (now >= session.expires)
        return true;
    const std::scoped_lock lock(mutex);
    if (sessions.contains(session.tokenHash))
        return true;
    const auto ended = players.find(session.player);
    // With an ending at 1000, a session checked at 1000 has ended and one checked at 1001 has not.
    return ended != players.end() && session.checked <= ended->second;
}

} // namespace quorvel::server
