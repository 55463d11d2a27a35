#include "server/db/Leases.h"

namespace quorvel::server::db {

Status RenewLease(Transaction& transaction, const Lease& lease, std::int64_t now, std::chrono::milliseconds life)
{
    const Result<Rows> renewed =
        transaction.Run("INSERT INTO leases (instance, address, started, expires) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (instance) DO UPDATE SET expires = excluded.expires",
                        {lease.instance, lease.address, lease.started, now + life.count()});
    return renewed ? Status{} : Error{renewed.Message()};
}

Status DropLease(Transaction& transaction, std::string_view instance)
{
    const Result<Rows> dropped = transaction.Run("DELETE FROM leases WHERE instance = ?", {std::string(instance)});
    return dropped ? Status{} : Error{dropped.Message()};
}

Result<std::vector<Lease>> LiveInstances(Transaction& transaction, std::int64_t now)
{
    const Result<Rows> rows = transaction.Run(
        "SELECT instance, address, started, expires FROM leases WHERE expires > ? ORDER BY started, instance", {now});
    if (!rows)
        return Error{rows.Message()};
    std::vector<Lease> leases;
    for (const Row& row : *rows)
        leases.push_back(
            {.instance = row.Text(0), .address = row.Text(1), .started = row.Int(2), .expires = row.Int(3)});
    return leases;
}

Status ForgetLapsedLeases(Transaction& transaction, std::int64_t before)
{
    const Result<Rows> done = transaction.Run("DELETE FROM leases WHERE expires < ?", {before});
    return done ? Status{} : Error{done.Message()};
}

Result<std::vector<Lease>> LiveInstances(Database& database, std::int64_t now)
{
    std::vector<Lease> leases;
    const Status read = database.Read([&](Transaction& transaction) -> Status {
        Result<std::vector<Lease>> found = LiveInstances(transaction, now);
        if (!found)
            return Error{found.Message()};
        leases = *std::move(found);
        return {};
    });
    return read ? Result<std::vector<Lease>>(std::move(leases)) : Error{read.Message()};
}

std::string SessionName(std::string_view instance)
{
    return "quorvel-server " + std::string(instance);
}

Status EndLapsedSessions(Database& database, std::int64_t now, std::string_view own)
{
    if (database.GetKind() != Kind::Postgres)
        return {};
    return database.Read([&](Transaction& transaction) -> Status {
        const Result<Rows> ended = transaction.Run(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() AND "
            "application_name IN (SELECT ? || instance FROM leases WHERE expires <= ? AND instance <> ?)",
            {SessionName(""), now, std::string(own)});
        return ended ? Status{} : Error{ended.Message()};
    });
}

} // namespace quorvel::server::db
