#pragma once

#include "server/db/Sql.h"

// The registrations of devices with the game service, and the players' feedback.

namespace quorvel::server::db {

/// The user id of a registered device (by the hash of its project and advertising id), or nothing.
Result<std::optional<std::string>> FindRegistration(Transaction& transaction, std::string_view device,
                                                    std::int64_t now);
/// Registers the device under `userId`; when another registration of it came first, that one's id.
Result<std::string> AddRegistration(Transaction& transaction, std::string_view device, std::string_view userId,
                                    std::int64_t now);

struct Feedback {
    std::string id;
    std::int64_t received = 0;
    /// The feedback as it came, a JSON object.
    std::string body;
};

Status AddFeedback(Transaction& transaction, const Feedback& feedback);
/// Every feedback kept, the oldest first.
Result<std::vector<Feedback>> ReadFeedback(Transaction& transaction);

} // namespace quorvel::server::db
