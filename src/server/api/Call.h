#pragma once

#include "server/Context.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel::server {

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
    /// The peer's address, for the limits on attempts.
    std::string address;
    /// Names the request in every line of the log.
    std::string requestId;
    /// The server's calendar at the start of the call.
    std::int64_t now = 0;

    /// The call has taken its attempt from the limits: a transaction run again after a conflict takes none.
    bool attemptTaken = false;

    /// Set by a login: the connection's player from now on.
    std::optional<std::string> loggedIn;
    /// Written to the change table at the end of the call's transaction: only the kinds that a listener follows.
    std::vector<Change> changes;

    void Changed(std::string kind, std::string subject, std::string body = "{}")
    {
        changes.push_back({std::move(kind), std::move(subject), std::move(body)});
    }
};

} // namespace quorvel::server
