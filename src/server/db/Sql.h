#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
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
};

using Rows = std::vector<Row>;

/// The statements of one transaction. A failed statement fails the transaction: return its error.
class Transaction {
public:
    virtual ~Transaction() = default;
    Result<Rows> Run(std::string_view sql, std::initializer_list<Value> parameters = {})
    {
        return Execute(sql, std::span(parameters.begin(), parameters.size()));
    }
    Result<Rows> Run(std::string_view sql, const std::vector<Value>& parameters) { return Execute(sql, parameters); }

    /// The first row, or nothing.
    Result<std::optional<Row>> RunOne(std::string_view sql, std::initializer_list<Value> parameters = {});

protected:
    virtual Result<Rows> Execute(std::string_view sql, std::span<const Value> parameters) = 0;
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

/// A database that many threads may use at once. Each call is one transaction.
class Database {
public:
    virtual ~Database() = default;

    virtual Kind GetKind() const = 0;

    /// Commits when `work` succeeds and rolls back when it fails. Work that met a conflict with another writer is run
    /// again, so it must do nothing outside the transaction.
    virtual Status Write(const Work& work) = 0;
    /// A write that runs alone among all that name the same job, in every instance on the database: on PostgreSQL
    /// under an advisory lock, taken before the transaction reads anything, so that it sees what the last holder
    /// committed. For migrations and the jobs that one instance must run at a time.
    virtual Status WriteAlone(std::string_view job, const Work& work) = 0;
    /// A consistent view, which changes nothing.
    virtual Status Read(const Work& work) = 0;

    /// A copy of the whole database in a file of the SQLite kind, taken while it serves.
    virtual Status Backup(const std::string& toFile) = 0;
};

/// "sqlite:PATH", a plain path, or "postgresql://...". Opening checks the schema: see Migrations.h.
/// How much memory a database keeps for itself.
struct OpenOptions {
    /// The pages kept in memory by each connection; 0 for the kind's own default.
    int cacheKiB = 0;
    /// SQLite: each commit is on the disk before it returns (synchronous=FULL), so that nothing acknowledged is lost
    /// at a power cut. Off, commits sync at checkpoints only, for a world that acknowledges to no one else.
    bool syncEachCommit = true;
};

Result<std::unique_ptr<Database>> Open(std::string_view address, OpenOptions options = {});

} // namespace quorvel::server::db
