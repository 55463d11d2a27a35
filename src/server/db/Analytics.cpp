/*
 * Stores analytics events and user properties and reads them back. LogEvent keeps each event in a
 * log and raises a running count for its name, so EventCounts reads totals without going through
 * the log. Log and count are written in the same transaction and must stay together, or the totals
 * drift from the log. Properties stand apart: one current value for each instance and name.
 */
#include "server/db/Analytics.h"

namespace quorvel::server::db {

// COLLATE "C" sorts names by their bytes on PostgreSQL, so the order does not change with the
// database's locale.
Result<std::vector<std::pair<std::string, std::int64_t>>> EventCounts(Transaction& transaction)
{
    const Result<Rows> rows =
        transaction.Run("SELECT name, count FROM analytics_events ORDER BY name COLLATE \"C\"", {});
    if (!rows)
        return Error{rows.Message()};
    std::vector<std::pair<std::string, std::int64_t>> counts;
    for (const Row& row : *rows)
        counts.emplace_back(row.Text(0), row.Int(1));
    return counts;
}

// Returns true only for an event that was new. `received` and `position` set its place in what
// ReadEvents returns.
Result<bool> LogEvent(Transaction& transaction, const LoggedEvent& event, std::int64_t received, std::int64_t position)
{
    const Result<Rows> kept =
        transaction.Run("INSERT INTO analytics_log (instance, id, name, parameters, client_time, received, position) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING RETURNING id",
                        {event.instance, event.id, event.name, event.parameters, event.clientTime, received, position});
    if (!kept)
        return Error{kept.Message()};
    // An event that is in the log already returns no row. Stopping here keeps an event sent twice
    // from being counted twice.
    if (kept->empty())
        return false;
    // Every instance's batches count the same few names: taken in the order of the names, not of the events.
    if (Status counted = transaction.AddToCount("INSERT INTO analytics_events (name, count) VALUES (?, 1) "
                                                "ON CONFLICT (name) DO UPDATE SET count = analytics_events.count + 1",
                                                event.name);
        !counted)
        return Error{counted.Message()};
    return true;
}

// An empty name matches every event; any other gives only the events of that name. The name is
// bound twice because each mark takes its own value. Events come in the order the server got them:
// those received at 90 come before those at 100, and two received at 100 go by position, then by
// id. The client's own time plays no part.
Result<std::vector<LoggedEvent>> ReadEvents(Transaction& transaction, std::string_view name)
{
    const Result<Rows> rows = transaction.Run(
        "SELECT instance, id, name, parameters, client_time FROM analytics_log WHERE ? = '' OR name = ? "
        "ORDER BY received, position, id COLLATE \"C\"",
        {std::string(name), std::string(name)});
    if (!rows)
        return Error{rows.Message()};
    std::vector<LoggedEvent> events;
    for (const Row& row : *rows)
        events.push_back({.instance = row.Text(0),
                          .id = row.Text(1),
                          .name = row.Text(2),
                          .parameters = row.Text(3),
                          .clientTime = row.Int(4)});
    return events;
}

// The last write wins: a second value for the same instance and name replaces the first along with
// its time, and no history is kept.
Status WriteUserProperty(Transaction& transaction, std::string_view instance, std::string_view name,
                         std::string_view value, std::int64_t now)
{
    const Result<Rows> written =
        transaction.Run("INSERT INTO analytics_properties (instance, name, value, updated) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (instance, name) DO UPDATE SET value = excluded.value, updated = excluded.updated",
                        {std::string(instance), std::string(name), std::string(value), now});
    return written ? Status{} : Error{written.Message()};
}

// An instance without properties gives an empty list, not an Error.
Result<std::vector<std::pair<std::string, std::string>>> ReadUserProperties(Transaction& transaction,
                                                                            std::string_view instance)
{
    const Result<Rows> rows =
        transaction.Run("SELECT name, value FROM analytics_properties WHERE instance = ? ORDER BY name COLLATE \"C\"",
                        {std::string(instance)});
    if (!rows)
        return Error{rows.Message()};
    std::vector<std::pair<std::string, std::string>> properties;
    for (const Row& row : *rows)
        properties.emplace_back(row.Text(0), row.Text(1));
    return properties;
}

} // namespace quorvel::server::db
