#include "server/db/Postgres.h"

namespace quorvel::server::db {

Result<std::unique_ptr<Database>> OpenPostgres(const std::string&)
{
    return Error{"This quorvel-server was built without PostgreSQL"};
}

} // namespace quorvel::server::db
