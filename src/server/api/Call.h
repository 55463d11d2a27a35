#pragma once

#include "server/Context.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::server {

class Connection;

/// A login's session, as the connection that made it holds it: enough to check its life on every request without
/// reading the database.
struct Session {
    /// Empty before a login.
    std::string player;
    /// The hash of the session's token, as the sessions table and the change table name it.
    std::string tokenHash;
    /// Real time, in milliseconds since 1970.
    std::int64_t expires = 0;
    /// When the login or resume that opened it on this connection was checked against the database, in real time:
    /// an ending of all the player's sessions reaches those checked before it, never a later login.
    std::int64_t checked = 0;
};

/// One request being served: who sent it, and what it changed.
struct Call {
    struct Change {
        std::string kind;
        std::string subject;
        std::string body;
    };

    Context& context;
    /// The caller's player; empty before a login.
    std::string player;
    /// The hash of the caller's session token; empty before a login.
    std::string sessionHash;
    std::int64_t sessionExpires = 0;
    /// The peer's address, for the limits on attempts.
    std::string address;
    /// Names the request in every line of the log.
    std::string requestId;
    /// The server's calendar at the start of the call.
    std::int64_t now = 0;

    /// The client's connection, for what lasts beyond the request (its listeners); none for a request served once.
    std::shared_ptr<Connection> connection;

    /// The call has taken its attempt from the limits: a transaction run again after a conflict takes none.
    bool attemptTaken = false;

    /// Set by a login: the connection's session from now on.
    std::optional<Session> loggedIn;
    /// Set by a sign-out: the connection has no session from now on.
    bool loggedOut = false;
    /// Written to the change table at the end of the call's transaction: only the kinds that a listener follows.
    std::vector<Change> changes;

    void Changed(std::string kind, std::string subject, std::string body = "{}")
    {
        changes.push_back({std::move(kind), std::move(subject), std::move(body)});
    }
};

} // namespace quorvel::server
