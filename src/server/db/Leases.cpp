/*
 * Turns each lease operation into one or two SQL statements run in the caller's transaction, which
 * the caller commits. A lease is matched by instance and epoch together, and the epoch is compared
 * again with the world's row inside the same statement, so one query answers for both a takeover
 * and a restore. The time is passed in as `now`, and a lease counts as lapsed from the very
 * millisecond in `expires`. The two functions that take a Database open their own read.
 */
#include "server/db/Leases.h"

namespace quorvel::server::db {

// A plain INSERT, so it fails while a row of the same instance is still there. `epoch` and
// `expires` are set in `lease` before it, and stay changed if it fails. With `now` 1,000,000 and a
// life of 8,000, `expires` becomes 1,008,000.
Status TakeLease(Transaction& transaction, Lease& lease, std::int64_t now, std::chrono::milliseconds life)
{
    const Result<std::optional<Row>> world =
        transaction.RunOne("SELECT CAST(value AS BIGINT) FROM world WHERE key = 'epoch'");
    if (!world)
        return Error{world.Message()};
    if (!*world)
        return Error{"The world has no epoch"};
    lease.epoch = (*world)->Int(0);
    lease.expires = now + life.count();
    const Result<Rows> taken =
        transaction.Run("INSERT INTO leases (instance, address, started, expires, epoch) VALUES (?, ?, ?, ?, ?)",
                        {lease.instance, lease.address, lease.started, lease.expires, lease.epoch});
    return taken ? Status{} : Error{taken.Message()};
}

Result<bool> RenewLease(Transaction& transaction, const Lease& lease, std::int64_t now, std::chrono::milliseconds life)
{
    // `expires` is not tested, so a lapsed lease that no one has taken over is renewed. One taken
    // under epoch 1 matches no row once the world is at 2, or once its own epoch is cleared to 0.
    // RETURNING gives a row to count; the caller's `lease` keeps its old `expires`.
    const Result<Rows> renewed = transaction.Run(
        "UPDATE leases SET expires = ? WHERE instance = ? AND epoch = ? AND epoch = (SELECT CAST(value AS BIGINT) FROM "
        "world WHERE key = 'epoch') RETURNING instance",
        {now + life.count(), lease.instance, lease.epoch});
    if (!renewed)
        return Error{renewed.Message()};
    return !renewed->empty();
}

Result<bool> LeaseHolds(Transaction& transaction, Kind kind, std::string_view instance, std::int64_t epoch)
{
    // FOR KEY SHARE conflicts with an update of the row's epoch but not with one of `expires`
    // alone, so renewals go on beside open writes. SQLite has no such clause.
    const Result<Rows> held =
        transaction.Run(kind == Kind::Postgres
                            ? "SELECT 1 FROM leases WHERE instance = ? AND epoch = ? AND epoch = (SELECT CAST(value AS "
                              "BIGINT) FROM world WHERE key = 'epoch') FOR KEY SHARE"
                            : "SELECT 1 FROM leases WHERE instance = ? AND epoch = ? AND epoch = (SELECT CAST(value AS "
                              "BIGINT) FROM world WHERE key = 'epoch')",
                        {std::string(instance), epoch});
    if (!held)
        return Error{held.Message()};
    return !held->empty();
}

// Rows already at epoch 0 are passed over, so repeated looks do not write them again.
Status TakeOverLapsedLeases(Transaction& transaction, std::int64_t now, std::string_view own)
{
    // The epoch is a key of the row (leases_by_epoch), so that this waits for the key locks of the writes that passed
    // the lease's check.
    const Result<Rows> taken = transaction.Run(
        "UPDATE leases SET epoch = 0 WHERE expires <= ? AND instance <> ? AND epoch <> 0", {now, std::string(own)});
    return taken ? Status{} : Error{taken.Message()};
}

std::string FencedMessage(std::string_view instance)
{
    return "The lease of instance " + std::string(instance) +
           " was taken over by another instance, or the world was restored: it writes nothing more";
}

Status DropLease(Transaction& transaction, std::string_view instance)
{
    // Succeeds too when there is no such row.
    const Result<Rows> dropped = transaction.Run("DELETE FROM leases WHERE instance = ?", {std::string(instance)});
    return dropped ? Status{} : Error{dropped.Message()};
}

Result<std::vector<Lease>> LiveInstances(Transaction& transaction, std::int64_t now)
{
    // `instance` breaks ties between equal starts, so the order is stable.
    const Result<Rows> rows = transaction.Run(
        "SELECT instance, address, started, expires, epoch FROM leases WHERE expires > ? ORDER BY started, instance",
        {now});
    if (!rows)
        return Error{rows.Message()};
    std::vector<Lease> leases;
    for (const Row& row : *rows)
        leases.push_back({.instance = row.Text(0),
                          .address = row.Text(1),
                          .started = row.Int(2),
                          .expires = row.Int(3),
                          .epoch = row.Int(4)});
    return leases;
}

Status ForgetLapsedLeases(Transaction& transaction, std::int64_t before)
{
    // Strictly less: a lease whose `expires` equals `before` stays.
    const Result<Rows> done = transaction.Run("DELETE FROM leases WHERE expires < ?", {before});
    return done ? Status{} : Error{done.Message()};
}

Result<std::vector<Lease>> LiveInstances(Database& database, std::int64_t now)
{
    std::vector<Lease> leases;
    // The read hands back only a Status, so the list leaves through the captured variable.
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
        // SessionName("") gives the bare prefix, to which the SQL appends each instance, so the
        // prefix must stay at the front of the name. Sessions are found through lease rows, so
        // this must run before ForgetLapsedLeases deletes them.
        const Result<Rows> ended = transaction.Run(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() AND "
            "application_name IN (SELECT ? || instance FROM leases WHERE expires <= ? AND instance <> ?)",
            {SessionName(""), now, std::string(own)});
        return ended ? Status{} : Error{ended.Message()};
    });
}

} // namespace quorvel::server::db
