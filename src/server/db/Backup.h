#pragma once

#include "server/db/Sql.h"

#include <filesystem>

namespace quorvel::server::db {

/// Every table of `from`, as one consistent view, into a new file of the SQLite kind with the same schema.
Status BackupToSqlite(Database& from, const std::filesystem::path& toFile);

/// Replaces the whole world of `into` with the backup in `fromFile` (a file of the SQLite kind, as Backup makes),
/// in one transaction. The backup is only read, never changed: a copy of it is brought up to date. `into` is given
/// the program's schema first, as serve does, so that a new database takes a restore. Refused, in the transaction that
/// replaces the world, while an instance's lease holds at `now` (real milliseconds since 1970): its feed would run
/// ahead of the restored world.
Status Restore(Database& into, const std::filesystem::path& fromFile, std::int64_t now);

} // namespace quorvel::server::db
