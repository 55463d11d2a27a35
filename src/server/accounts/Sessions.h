#pragma once

#include "server/Feed.h"
#include "server/api/Call.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

// A session ends at its expiry, when its player signs out, and when the player is deleted. The connection that holds a
// session knows its expiry; the endings come through the change table, so that every instance hears of them within a
// poll of its feed, and a connection checks its session against them on every request without reading the database.

namespace quorvel::server {

/// The kind of change that ends sessions: its subject is the player, its body `{"Hash": H, "Expires": T}` for one
/// session or `{"At": T}` for all the player's sessions opened before the real time T.
inline constexpr std::string_view SessionEndedChange = "session_ended";

/// What one change of the kind `SessionEndedChange` says, as its body.
std::string SessionEndedBody(std::string_view tokenHash, std::int64_t expires);

/// Ends one session of `player` (by its token's hash, with its expiry) or, with an empty hash, all of them, in the
/// call's transaction, and tells every instance through the change table.
Status EndSessions(Call& call, db::Transaction& transaction, std::string_view player, std::string_view tokenHash,
                   std::int64_t expires = 0);

class EndedSessions {
public:
    /// Hears of the endings in the change table, from this instance or another. Call before the feed starts.
    void Follow(Feed& feed);

    /// Whether `session` has ended by now (`now` in real milliseconds), whichever way.
    bool HasEnded(const Session& session, std::int64_t now) const;

    void Note(const db::Change& change);

private:
    mutable std::mutex mutex;
    /// Ended sessions by token hash, with the expiry after which they need no remembering.
    std::unordered_map<std::string, std::int64_t> sessions;
    /// Players whose sessions opened before a time, in real milliseconds, have all ended.
    std::unordered_map<std::string, std::int64_t> players;
};

} // namespace quorvel::server
