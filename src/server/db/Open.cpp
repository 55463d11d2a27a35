/*
 * Turns a database address into an open Database: a PostgreSQL URL goes whole to OpenPostgres, and
 * anything else is taken as a SQLite path, with or without "sqlite:".
 */
#include "server/db/Postgres.h"
#include "server/db/Sql.h"
#include "server/db/Sqlite.h"

namespace quorvel::server::db {

Result<std::unique_ptr<Database>> Open(std::string_view address, OpenOptions options)
{
    if (address.starts_with("postgresql://") || address.starts_with("postgres://"))
        return OpenPostgres(std::string(address), options.connections, std::move(options.name));
    constexpr std::string_view Sqlite = "sqlite:";
    if (address.starts_with(Sqlite))
        address.remove_prefix(Sqlite.size());
    if (address.empty())
        return Error{"The database address names no file"};
    if (address.find("://") != std::string_view::npos)
        return Error{"Unknown kind of database address: " + std::string(address.substr(0, address.find(':'))) +
                     " (use sqlite:PATH or postgresql://...)"};
    return OpenSqlite(std::filesystem::path(address), options.cacheKiB, options.syncEachCommit, options.connections);
}

} // namespace quorvel::server::db
