#include "server/db/Analytics.h"

namespace quorvel::server::db {

Result<std::vector<std::pair<std::string, std::int64_t>>> EventCounts(Transaction& transaction)
{
    const Result<Rows> rows =
        transaction.Run("SELECT name, count FROM analytics_events ORDER BY name COLLATE \"C\"", {});
    if (!rows)
        return Error{rows.Message()};
    std::vector<std::pair<std::string, std::int64_t>> counts;
    for (const Row& row : *rows)
        counts.emplace_back(row.Text(0), row.Int(1));
    return counts;
}

} // namespace quorvel::server::db
