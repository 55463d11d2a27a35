#pragma once

#include "server/db/Changes.h"
#include "server/db/Sql.h"

#include <cstdint>
#include <optional>

// The calendar that a test pins, kept in the world so that every instance on the database reads the same one.

namespace quorvel::server::db {

/// Milliseconds since 1970, UTC; nothing when no time is pinned.
Result<std::optional<std::int64_t>> ReadPinnedTime(Transaction& transaction);
/// Pins the time, and tells every instance through the change table.
Status PinTime(Transaction& transaction, std::int64_t milliseconds);

/// The kind of change that a pinned time makes, and the time it pinned.
inline constexpr std::string_view PinnedTimeChange = "pinned_time";
std::optional<std::int64_t> PinnedTimeOf(const Change& change);

} // namespace quorvel::server::db
