#pragma once

#include "server/db/Sql.h"

namespace quorvel::server::db {

/// A pool of connections to one PostgreSQL database, each transaction on one of them.
/// `connections`, the pool's size, 0 for DefaultPostgresConnections; the committer has a connection of its own.
/// `name` is what each connection is named in the database; empty, "quorvel-server".
Result<std::unique_ptr<Database>> OpenPostgres(const std::string& address, std::size_t connections = 0,
                                               std::string name = {});

} // namespace quorvel::server::db
