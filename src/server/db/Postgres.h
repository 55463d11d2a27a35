#pragma once

#include "server/db/Sql.h"

namespace quorvel::server::db {

/// A pool of connections to one PostgreSQL database, each transaction on one of them.
Result<std::unique_ptr<Database>> OpenPostgres(const std::string& address);

} // namespace quorvel::server::db
