#pragma once

#include "engine/core/Result.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The one door to the databases. SQL is written once, in the functions of db/, for both kinds: "?" placeholders,
// BIGINT and TEXT columns, ON CONFLICT and RETURNING, text compared by code point (ORDER BY ... COLLATE "C"). Nothing
// above db/ sees it.

namespace quorvel::server::db {

using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

struct Row {
    std::vector<Value> columns;

    bool IsNull(std::size_t column) const { return std::holds_alternative<std::monostate>(columns.at(column)); }
    std::int64_t Int(std::size_t column) const;
    std::string Text(std::size_t column) const;
    /// The same, moved out of the row when it is text, which leaves the column empty.
    std::string TakeText(std::size_t column);
};

using Rows = std::vector<Row>;

/// A change for the change table, which its write appends once its work is done (see Changes.h).
struct NewChange {
    std::string kind;
    std::string subject;
    std::string body;
    std::int64_t at = 0;
};

/// The statements of one transaction. A failed statement fails the transaction: return its error.
class Transaction {
public:
    virtual ~Transaction() = default;
    Transaction() = default;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Result<Rows> Run(std::string_view sql, std::initializer_list<Value> parameters = {})
    {
        return Execute(sql, std::span(parameters.begin(), parameters.size()));
    }
    Result<Rows> Run(std::string_view sql, const std::vector<Value>& parameters) { return Execute(sql, parameters); }

    /// The first row, or nothing.
    Result<std::optional<Row>> RunOne(std::string_view sql, std::initializer_list<Value> parameters = {});

    /// A statement whose rows the work does not read. In a batch of PostgreSQL's committer it goes out with the
    /// statements after it, without waiting for its answer: a failure then shows in a later statement or in the
    /// batch's end, and fails the write all the same. Elsewhere it runs at once.
    Status Send(std::string_view sql, std::initializer_list<Value> parameters = {})
    {
        return Queue(sql, std::span(parameters.begin(), parameters.size()));
    }
    Status Send(std::string_view sql, const std::vector<Value>& parameters) { return Queue(sql, parameters); }

    /// Appends a change to the change table when the write's work is done, after the rest of the writes committed
    /// with it: their sequence numbers are taken together and last, so that the one lock on the table's head is held
    /// as briefly as can be, and the numbers are in commit order. Only in a write.
    void Append(NewChange change) { appended.push_back(std::move(change)); }

    /// For the kinds of database: the changes appended so far, and a rolled-back write's taken away again.
    const std::vector<NewChange>& Appended() const { return appended; }
    void DropAppendedFrom(std::size_t count) { appended.resize(std::min(count, appended.size())); }
    void ClearAppended() { appended.clear(); }

    /// Adds to a count that every instance's writes share: `upsert` takes the count's row by its one parameter, `key`.
    /// In a batch of PostgreSQL's committer it goes out once the batch's writes have run, with the batch's other
    /// counts in the order of their statements and keys, so that two instances' batches take such rows in one order
    /// whatever the order of their writes. Elsewhere it is sent at once, as Send.
    Status AddToCount(std::string_view upsert, std::string key) { return Count(upsert, std::move(key)); }

protected:
    virtual Result<Rows> Execute(std::string_view sql, std::span<const Value> parameters) = 0;
    virtual Status Queue(std::string_view sql, std::span<const Value> parameters)
    {
        const Result<Rows> ran = Execute(sql, parameters);
        return ran ? Status{} : Error{ran.Message()};
    }
    virtual Status Count(std::string_view upsert, std::string key)
    {
        const std::array<Value, 1> parameters{Value(std::move(key))};
        return Queue(upsert, parameters);
    }

private:
    std::vector<NewChange> appended;
};

enum class Kind { Sqlite, Postgres };

/// How a database failed, as far as a caller may act on it.
enum class Failure {
    /// Locked, full, gone, or a statement refused: the work was rolled back.
    Failed,
    /// The work's own error, passed through unchanged.
    Refused,
};

using Work = std::function<Status(Transaction&)>;

/// Hears of each batch of writes that a database committed together: how many, how long the oldest waited for the
/// batch, and how long its transaction took.
using CommitObserver =
    std::function<void(std::size_t writes, std::chrono::nanoseconds waited, std::chrono::nanoseconds took)>;
/// Hears how long a read or a job waited for a connection of the pool.
using ConnectionObserver = std::function<void(std::chrono::nanoseconds waited)>;

/// The lease that an instance writes under (Leases.h).
struct Fence {
    std::string instance;
    /// The world's epoch that the lease was taken under.
    std::int64_t epoch = 0;
    /// Runs once, on the thread of the first write that found the lease no longer the instance's.
    std::function<void()> fenced;
};

/// What a kind of database keeps of its fence: set once, read by each write, and told once that it fenced.
class Fencing {
public:
    void Set(Fence fence)
    {
        const std::scoped_lock lock(mutex);
        this->fence = std::move(fence);
    }
    /// The lease that a write must check, if any.
    std::optional<std::pair<std::string, std::int64_t>> Lease() const
    {
        const std::scoped_lock lock(mutex);
        if (!fence)
            return std::nullopt;
        return std::pair{fence->instance, fence->epoch};
    }
    void Fenced()
    {
        if (told.exchange(true))
            return;
        std::function<void()> fenced;
        {
            const std::scoped_lock lock(mutex);
            if (fence)
                fenced = fence->fenced;
        }
        if (fenced)
            fenced();
    }

private:
    mutable std::mutex mutex;
    std::optional<Fence> fence;
    std::atomic<bool> told{false};
};

/// A database that many threads may use at once. Each call is one transaction.
class Database {
public:
    virtual ~Database() = default;

    virtual Kind GetKind() const = 0;

    /// Commits when `work` succeeds and rolls back when it fails. Work that met a conflict with another writer is run
    /// again, so it must do nothing outside the transaction. The writes that arrive together are committed together,
    /// each in a savepoint of its own, so that one that fails takes back only its own work. `lastChange`, when given,
    /// is set to the sequence number of the last change that the work appended, or 0.
    virtual Status Write(const Work& work, std::int64_t* lastChange = nullptr) = 0;
    /// As Write, for a write that is mostly one player's. A batch runs such writes in the order of their players' ids
    /// (one player's in the order they came), in every instance alike, so that the batches of two instances over the
    /// same players take those players' row locks in one order rather than deadlocking.
    virtual Status WriteFor(std::string_view player, const Work& work, std::int64_t* lastChange = nullptr)
    {
        (void)player;
        return Write(work, lastChange);
    }
    /// A write that runs alone among all that name the same job, in every instance on the database: on PostgreSQL
    /// under an advisory lock, taken before the transaction reads anything, so that it sees what the last holder
    /// committed. For migrations and the jobs that one instance must run at a time.
    virtual Status WriteAlone(std::string_view job, const Work& work) = 0;
    /// A consistent view, which changes nothing.
    virtual Status Read(const Work& work) = 0;
    /// A read of one statement, which sees one view by itself: on PostgreSQL with no transaction around it, and so in
    /// one round trip. A second statement fails.
    virtual Status ReadSingle(const Work& work) { return Read(work); }
    /// A read that most often runs one statement: as ReadSingle, and run again as Read when it runs a second, so that
    /// all its statements see one view. Its work must do nothing outside the transaction.
    virtual Status ReadMostlySingle(const Work& work) { return Read(work); }

    /// From now on every write checks first, in its own transaction, that the fence's lease is still its instance's,
    /// and once it is not fails, changing nothing. Set it once, before the writes that it fences.
    virtual void FenceBy(Fence fence) = 0;

    /// A copy of the whole database in a file of the SQLite kind, taken while it serves.
    virtual Status Backup(const std::string& toFile) = 0;

    /// For the operator's figures; set before the first write.
    virtual void ObserveCommits(CommitObserver observer) = 0;
    /// For the operator's figures; set before the first read. A database with no pool hears nothing.
    virtual void ObserveConnectionWaits(ConnectionObserver) {}
};

/// "sqlite:PATH", a plain path, or "postgresql://...". Opening checks the schema: see Migrations.h.
/// How much memory a database keeps for itself.
struct OpenOptions {
    /// The pages kept in memory by each connection; 0 for the kind's own default.
    int cacheKiB = 0;
    /// SQLite: each commit is on the disk before it returns (synchronous=FULL), so that nothing acknowledged is lost
    /// at a power cut. Off, commits sync at checkpoints only, for a world that acknowledges to no one else.
    bool syncEachCommit = true;
    /// The connections that reads and jobs share at most: PostgreSQL's pool, or SQLite's readers; 0 for the kind's
    /// own default (DefaultPostgresConnections, DefaultSqliteReaders).
    std::size_t connections = 0;
    /// PostgreSQL: what each connection is named in the database (its application_name), so that one instance's
    /// sessions can be told from another's; empty, "quorvel-server".
    std::string name;
};

constexpr std::size_t DefaultPostgresConnections = 8;
constexpr std::size_t DefaultSqliteReaders = 4;

Result<std::unique_ptr<Database>> Open(std::string_view address, OpenOptions options = {});

} // namespace quorvel::server::db
