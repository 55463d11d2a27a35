#pragma once

#include "server/db/Sql.h"

namespace quorvel::server::db {

/// The schema this program knows.
int LatestSchema();

/// The database's schema: 0 for a new one.
Result<int> SchemaOf(Database& database);

/// Brings the schema up to date, each step a transaction under a lock that other instances wait for. A database whose
/// schema is newer than this program's is refused, saying so.
Status Migrate(Database& database);

} // namespace quorvel::server::db
