#pragma once

#include "server/db/Sql.h"

#include <string>
#include <vector>

namespace quorvel::server::db {

/// What in the database's own settings lets an acknowledged commit be lost at a crash of its machine (PostgreSQL's
/// fsync or synchronous_commit off), one warning a line; none when there is nothing to say or it cannot be read.
std::vector<std::string> UnsafeDurability(Database& database);

} // namespace quorvel::server::db
