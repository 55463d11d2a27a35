#pragma once

#include "server/db/Sql.h"

#include <utility>

// The analytics intake's tables: each event as it came, with its parameters; a count by name; and the user properties
// of each installation as they last stood.

namespace quorvel::server::db {

/// Each analytics event's name and how many came, by name.
Result<std::vector<std::pair<std::string, std::int64_t>>> EventCounts(Transaction& transaction);

struct LoggedEvent {
    std::string instance;
    std::string id;
    std::string name;
    /// A JSON list of the parameters, as they came: [{"Name":..,"Type":..,"Value":..}, ...].
    std::string parameters;
    std::int64_t clientTime = 0;
};

/// Keeps the event and counts it, unless this installation sent the same event id before: then false, and nothing is
/// changed. `position` orders the events of one batch.
Result<bool> LogEvent(Transaction& transaction, const LoggedEvent& event, std::int64_t received, std::int64_t position);

/// The events of that name (every one when empty), in the order they came.
Result<std::vector<LoggedEvent>> ReadEvents(Transaction& transaction, std::string_view name = {});

Status WriteUserProperty(Transaction& transaction, std::string_view instance, std::string_view name,
                         std::string_view value, std::int64_t now);
/// The installation's user properties, by name.
Result<std::vector<std::pair<std::string, std::string>>> ReadUserProperties(Transaction& transaction,
                                                                            std::string_view instance);

} // namespace quorvel::server::db
