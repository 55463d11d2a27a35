/*
 * Ties devices to user ids and keeps feedback. Registering a device that is already known falls
 * back on the lookup, so the caller gets the id that was stored first. Both paths set the time the
 * device was last seen.
 */
#include "server/db/Services.h"

namespace quorvel::server::db {

Result<std::optional<std::string>> FindRegistration(Transaction& transaction, std::string_view device, std::int64_t now)
{
    // Finding a device is also a write: one UPDATE stamps `last_seen` and returns the id, so this
    // cannot run in a read-only transaction.
    const auto row = transaction.RunOne("UPDATE registrations SET last_seen = ? WHERE device = ? RETURNING user_id",
                                        {now, std::string(device)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<std::string>();
    return std::optional((*row)->Text(0));
}

Result<std::string> AddRegistration(Transaction& transaction, std::string_view device, std::string_view userId,
                                    std::int64_t now)
{
    const Result<Rows> added =
        transaction.Run("INSERT INTO registrations (device, user_id, created, last_seen) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (device) DO NOTHING RETURNING user_id",
                        {std::string(device), std::string(userId), now, now});
    if (!added)
        return Error{added.Message()};
    // A row comes back only if this call inserted it; none means that the device was already
    // registered, and `userId` is then dropped for the stored id.
    if (!added->empty())
        return added->front().Text(0);
    const auto found = FindRegistration(transaction, device, now);
    if (!found)
        return Error{found.Message()};
    // The insert has just met a row for this device, so finding none is reported as an error, not
    // as an unregistered device.
    if (!*found)
        return Error{"A registration went missing"};
    return **found;
}

Status AddFeedback(Transaction& transaction, const Feedback& feedback)
{
    const Result<Rows> added = transaction.Run("INSERT INTO feedback (id, received, body) VALUES (?, ?, ?)",
                                               {feedback.id, feedback.received, feedback.body});
    return added ? Status{} : Error{added.Message()};
}

Result<std::vector<Feedback>> ReadFeedback(Transaction& transaction)
{
    // The id settles ties between feedback received at the same time.
    const Result<Rows> rows =
        transaction.Run("SELECT id, received, body FROM feedback ORDER BY received, id COLLATE \"C\"", {});
    if (!rows)
        return Error{rows.Message()};
    std::vector<Feedback> all;
    for (const Row& row : *rows)
        all.push_back({.id = row.Text(0), .received = row.Int(1), .body = row.Text(2)});
    return all;
}

} // namespace quorvel::server::db
