#pragma once

#include "server/db/Sql.h"

namespace quorvel::server::db {

/// A pool of connections to one PostgreSQL database, each transaction on one of them.
/// `connections`, the pool's size, 0 for DefaultPostgresConnections; the committer has a connection of its own.
Result<std::unique_ptr<Database>> OpenPostgres(const std::string& address, std::size_t connections = 0);

} // namespace quorvel::server::db
