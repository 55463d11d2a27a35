/*
 * Asks a PostgreSQL server for two of its settings within one read and turns each that is exactly
 * "off" into a warning line; another kind of database gives an empty list without being asked.
 */
#include "server/db/Durability.h"

namespace quorvel::server::db {

std::vector<std::string> UnsafeDurability(Database& database)
{
    std::vector<std::string> warnings;
    if (database.GetKind() != Kind::Postgres)
        return warnings;
    const Status read = database.Read([&](Transaction& transaction) -> Status {
        for (const char* setting : {"fsync", "synchronous_commit"}) {
            const Result<Rows> shown = transaction.Run(std::string("SHOW ") + setting);
            if (!shown)
                return Error{shown.Message()};
            if (!shown->empty() && shown->front().Text(0) == "off")
                warnings.push_back(std::string("PostgreSQL runs with ") + setting +
                                   " off: a write acknowledged to a player can be lost if its machine stops");
        }
        return {};
    });
    // The second setting can fail after the first has already added its warning, so the list is
    // emptied to keep a failed read from giving half an answer.
    if (!read)
        warnings.clear();
    return warnings;
}

} // namespace quorvel::server::db
