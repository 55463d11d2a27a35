#include "server/db/Sqlite.h"

#include "server/secrets/OwnerOnly.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace quorvel::server::db {
namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Error LastError(sqlite3* connection, std::string_view doing)
{
    return {std::string(doing) + ": " + sqlite3_errmsg(connection)};
}

class SqliteTransaction final : public Transaction {
public:
    explicit SqliteTransaction(sqlite3* connection) : connection(connection) {}

private:
    Result<Rows> Execute(std::string_view sql, std::span<const Value> parameters) override
    {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr) != SQLITE_OK)
            return LastError(connection, "Cannot prepare a statement");
        const Statement statement(prepared, sqlite3_finalize);
        int index = 1;
        for (const Value& parameter : parameters) {
            const int bound = std::visit(
                [&](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, std::monostate>)
                        return sqlite3_bind_null(prepared, index);
                    else if constexpr (std::is_same_v<T, std::int64_t>)
                        return sqlite3_bind_int64(prepared, index, value);
                    else if constexpr (std::is_same_v<T, double>)
                        return sqlite3_bind_double(prepared, index, value);
                    else
                        return sqlite3_bind_text64(prepared, index, value.data(), value.size(), SQLITE_STATIC,
                                                   SQLITE_UTF8);
                },
                parameter);
            if (bound != SQLITE_OK)
                return LastError(connection, "Cannot bind a value");
            ++index;
        }
        Rows rows;
        int status = 0;
        while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
            Row& row = rows.emplace_back();
            const int count = sqlite3_column_count(prepared);
            row.columns.reserve(count);
            for (int column = 0; column < count; ++column) {
                switch (sqlite3_column_type(prepared, column)) {
                case SQLITE_INTEGER: row.columns.emplace_back(sqlite3_column_int64(prepared, column)); break;
                case SQLITE_FLOAT: row.columns.emplace_back(sqlite3_column_double(prepared, column)); break;
                case SQLITE_NULL: row.columns.emplace_back(); break;
                default: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, column));
                    row.columns.emplace_back(std::string(text, sqlite3_column_bytes(prepared, column)));
                }
                }
            }
        }
        if (status != SQLITE_DONE)
            return LastError(connection, "A statement failed");
        return rows;
    }

    sqlite3* connection;
};

/// Copies the write-ahead log back into the database file on a thread and a connection of its own, so that no request
/// waits for it: a checkpoint syncs the file, which on a busy disk takes milliseconds, and the one connection would be
/// held all that time. It starts when the log has grown past a few megabytes, or after a second with anything in it.
class Checkpointer {
public:
    /// New log pages, of 4 KiB, past which the log is copied back.
    static constexpr int Pages = 1000;
    /// Under steady writes the thread never copies the log wholly, so it never starts again from its beginning. Past
    /// this length the writer copies what is left itself (see SqliteDatabase::Committed).
    static constexpr int MostPages = 16 * Pages;

    explicit Checkpointer(Connection connection) : connection(std::move(connection))
    {
        thread = std::thread([this] { Run(); });
    }
    ~Checkpointer()
    {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    /// After each commit, with the log's length in pages.
    void Committed(int pages)
    {
        {
            const std::scoped_lock lock(mutex);
            dirty = true;
            // A log shorter than what was copied has started again.
            if ((pages >= copied ? pages - copied : pages) < Pages)
                return;
        }
        wake.notify_one();
    }

private:
    void Run()
    {
        std::unique_lock lock(mutex);
        while (!stopping) {
            wake.wait_for(lock, std::chrono::seconds(1));
            if (stopping || !dirty)
                continue;
            dirty = false;
            lock.unlock();
            // Passive: it copies what no reader still needs and never makes the writer wait.
            int log = 0;
            int done = 0;
            sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &done);
            lock.lock();
            copied = std::max(done, 0);
        }
    }

    Connection connection;
    std::mutex mutex;
    std::condition_variable wake;
    bool dirty = false;
    /// The log's pages that the last checkpoint copied.
    int copied = 0;
    bool stopping = false;
    std::thread thread;
};

class SqliteDatabase final : public Database {
public:
    SqliteDatabase(Connection connection, std::unique_ptr<Checkpointer> checkpointer)
        : connection(std::move(connection)), checkpointer(std::move(checkpointer))
    {
        if (this->checkpointer)
            sqlite3_wal_hook(this->connection.get(), &SqliteDatabase::Committed, this->checkpointer.get());
    }

    Kind GetKind() const override { return Kind::Sqlite; }

    Status Write(const Work& work) override { return Transact("BEGIN IMMEDIATE", work); }
    // The one writer is the lock already.
    Status WriteAlone(std::string_view, const Work& work) override { return Write(work); }
    Status Read(const Work& work) override { return Transact("BEGIN", work); }

    Status Backup(const std::string& toFile) override
    {
        const std::scoped_lock lock(mutex);
        if (Status owned = secrets::MakeOwnerOnly(toFile); !owned)
            return owned;
        sqlite3* opened = nullptr;
        const int status = sqlite3_open(toFile.c_str(), &opened);
        const Connection target(opened, sqlite3_close);
        if (status != SQLITE_OK)
            return LastError(target.get(), "Cannot open the backup file");
        sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", connection.get(), "main");
        if (!backup)
            return LastError(target.get(), "Cannot start the backup");
        sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK)
            return LastError(target.get(), "The backup failed");
        return {};
    }

private:
    Status Transact(const char* begin, const Work& work)
    {
        const std::scoped_lock lock(mutex);
        if (sqlite3_exec(connection.get(), begin, nullptr, nullptr, nullptr) != SQLITE_OK)
            return LastError(connection.get(), "Cannot begin a transaction");
        SqliteTransaction transaction(connection.get());
        Status done = work(transaction);
        if (done && sqlite3_exec(connection.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
            return done;
        if (done)
            done = LastError(connection.get(), "Cannot commit");
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return done;
    }

    static int Committed(void* checkpointer, sqlite3* connection, const char*, int pages)
    {
        // The thread has copied nearly all of a long log: the writer copies the last pages and syncs, once, so that
        // its next commit starts the log again.
        if (pages >= Checkpointer::MostPages)
            sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        static_cast<Checkpointer*>(checkpointer)->Committed(pages);
        return SQLITE_OK;
    }

    std::mutex mutex;
    Connection connection;
    // Declared last, so that its thread stops before the connection closes.
    std::unique_ptr<Checkpointer> checkpointer;
};

} // namespace

Result<std::unique_ptr<Database>> OpenSqlite(const std::filesystem::path& file, int cacheKiB, bool syncEachCommit)
{
    if (file != ":memory:") {
        if (Status owned = secrets::MakeOwnerOnly(file); !owned)
            return Error{"Cannot use the database " + file.string() + ": " + owned.Message()};
    }
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection connection(opened, sqlite3_close);
    if (status != SQLITE_OK)
        return Error{"Cannot open the database " + file.string() + ": " +
                     (opened ? sqlite3_errmsg(opened) : "out of memory")};
    sqlite3_busy_timeout(connection.get(), 5000);
    // In write-ahead mode a commit is durable against the process dying once it returns; FULL also syncs the log at
    // each commit, so that a loss of power cannot undo what was acknowledged. NORMAL syncs at checkpoints only.
    // Text in code point order, by the name PostgreSQL gives it, so that one query orders alike on both kinds.
    sqlite3_create_collation(connection.get(), "C", SQLITE_UTF8, nullptr,
                             [](void*, int leftSize, const void* left, int rightSize, const void* right) {
                                 const int common =
                                     std::memcmp(left, right, static_cast<std::size_t>(std::min(leftSize, rightSize)));
                                 return common != 0 ? common : leftSize - rightSize;
                             });
    const char* sync = syncEachCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    for (const char* setting : {"PRAGMA journal_mode=WAL", sync, "PRAGMA foreign_keys=ON"}) {
        // Another process opening a new file at the same moment may hold it while it turns on write-ahead mode,
        // which does not wait by itself.
        int status = SQLITE_BUSY;
        for (int attempt = 0; attempt < 100 && (status == SQLITE_BUSY || status == SQLITE_LOCKED); ++attempt) {
            if (attempt > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            status = sqlite3_exec(connection.get(), setting, nullptr, nullptr, nullptr);
        }
        if (status != SQLITE_OK)
            return Error{"Cannot use the database " + file.string() + ": " + sqlite3_errmsg(connection.get())};
    }
    const std::string cacheSize = "PRAGMA cache_size=-" + std::to_string(cacheKiB);
    if (cacheKiB > 0)
        sqlite3_exec(connection.get(), cacheSize.c_str(), nullptr, nullptr, nullptr);
    // The log is copied back on a connection of its own, and never by a commit.
    std::unique_ptr<Checkpointer> checkpointer;
    sqlite3* second = nullptr;
    // A connection knows the file is in write-ahead mode once it has read it.
    if (sqlite3_open_v2(file.c_str(), &second, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
        sqlite3_busy_timeout(second, 5000) == SQLITE_OK &&
        sqlite3_exec(second, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_wal_autocheckpoint(connection.get(), 0);
        if (cacheKiB > 0)
            sqlite3_exec(second, cacheSize.c_str(), nullptr, nullptr, nullptr);
        checkpointer = std::make_unique<Checkpointer>(Connection(second, sqlite3_close));
    } else {
        // Commits then copy the log back themselves, as SQLite does by itself.
        sqlite3_close(second);
    }
    return std::unique_ptr<Database>(std::make_unique<SqliteDatabase>(std::move(connection), std::move(checkpointer)));
}

} // namespace quorvel::server::db
