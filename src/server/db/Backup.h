#pragma once

#include "server/db/Sql.h"

#include <filesystem>

namespace quorvel::server::db {

/// Every table of `from`, as one consistent view, into a new file of the SQLite kind with the same schema.
Status BackupToSqlite(Database& from, const std::filesystem::path& toFile);

/// Replaces the whole world of `into` with the backup in `fromFile` (a file of the SQLite kind, as Backup makes),
/// in one transaction. The backup itself is left as it is, even when its schema is older: a copy is brought up to
/// date. Run it while no server serves `into`, whose feed would otherwise run ahead of the restored one.
Status Restore(Database& into, const std::filesystem::path& fromFile);

} // namespace quorvel::server::db
