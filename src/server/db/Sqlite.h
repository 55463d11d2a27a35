#pragma once

#include "server/db/Sql.h"

#include <filesystem>

namespace quorvel::server::db {

/// One file, in write-ahead mode: a committed transaction survives the process being killed at any moment. One
/// connection serves all threads in turn, which is also what SQLite's single writer would impose.
/// `readers`, the reading connections at most, 0 for DefaultSqliteReaders.
Result<std::unique_ptr<Database>> OpenSqlite(const std::filesystem::path& file, int cacheKiB = 0,
                                             bool syncEachCommit = true, std::size_t readers = 0);

} // namespace quorvel::server::db
