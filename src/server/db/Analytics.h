#pragma once

#include "server/db/Sql.h"

#include <utility>

namespace quorvel::server::db {

/// Each analytics event's name and how many came, by name.
Result<std::vector<std::pair<std::string, std::int64_t>>> EventCounts(Transaction& transaction);

} // namespace quorvel::server::db
