#pragma once

#include "engine/core/Result.h"

#include <filesystem>

// The server's files hold what players trust it with: the database, its write-ahead log and shared memory, and every
// backup are readable by the server's own user alone (0600), and a folder that it makes for them by nobody else
// (0700), whatever the umask of whoever starts it.

namespace quorvel::server::secrets {

/// Makes `file` owner-only, creating it empty when it is not there (and any folder above it that is missing, owner-only
/// too), together with the "-wal" and "-shm" files beside it that are there. Call it before a database opens the file:
/// those that SQLite makes later take the mode of the file.
Status MakeOwnerOnly(const std::filesystem::path& file);

} // namespace quorvel::server::secrets
