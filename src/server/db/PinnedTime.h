#pragma once

#include "server/db/Sql.h"

#include <cstdint>
#include <optional>

// The calendar that a test pins, kept in the world so that every instance on the database reads the same one.

namespace quorvel::server::db {

/// Milliseconds since 1970, UTC; nothing when no time is pinned.
Result<std::optional<std::int64_t>> ReadPinnedTime(Transaction& transaction);
Status PinTime(Transaction& transaction, std::int64_t milliseconds);

} // namespace quorvel::server::db
