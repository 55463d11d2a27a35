#pragma once

#include "server/db/PlayerData.h"
#include "server/db/Sql.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What only the operator's commands read, change and erase.

namespace quorvel::server::db {

/// Each player's account name, for the players who have one.
Result<std::vector<std::pair<std::string, std::string>>> AccountNames(Transaction& transaction);

/// The player who holds the account `name`, if any.
Result<std::optional<std::string>> PlayerOfAccount(Transaction& transaction, std::string_view name);

/// How many devices log in as the player.
Result<std::int64_t> DeviceCount(Transaction& transaction, std::string_view player);

/// The keys of the player's data, in order.
Result<std::vector<std::string>> UserDataKeys(Transaction& transaction, std::string_view player);

/// Removes the player and everything kept about them: account, devices, sessions, data, statistics, memberships,
/// purchases, and the feedback sent from `email` when one is given. A table added later that names a player goes
/// into PlayerTables in Operator.cpp.
Status ErasePlayer(Transaction& transaction, std::string_view player, std::optional<std::string_view> email);

/// A title data or remote value as it is kept.
struct SharedRow {
    std::string key;
    std::string value;
    bool byOperator = false;
};
Result<std::vector<SharedRow>> ListShared(Transaction& transaction, Shared table);

/// Puts `key` back to the authored `value`, to be kept up to date with the authored data again.
Status UnsetShared(Transaction& transaction, Shared table, std::string_view key, std::string_view value);
/// Lets the server write `key` again, as it plans the shared schedule, keeping its value until then.
Status ReleaseShared(Transaction& transaction, Shared table, std::string_view key);

} // namespace quorvel::server::db
