#include "server/db/Sqlite.h"

#include "server/db/Changes.h"
#include "server/db/Committer.h"
#include "server/db/Leases.h"
#include "server/secrets/OwnerOnly.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace quorvel::server::db {
namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// How long a connection waits for a lock that another holds.
constexpr int LockWaitMilliseconds = 5000;

Error LastError(sqlite3* connection, std::string_view doing)
{
    return {std::string(doing) + ": " + sqlite3_errmsg(connection)};
}

/// Text in code point order, by the name PostgreSQL gives it, so that one query orders alike on both kinds.
int CompareCodePoints(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    const int common = std::memcmp(left, right, static_cast<std::size_t>(std::min(leftSize, rightSize)));
    return common != 0 ? common : leftSize - rightSize;
}

/// A connection to the file, with what every connection needs: a wait for the writer's lock, the collation and its
/// share of pages.
Result<Connection> OpenConnection(const std::filesystem::path& file, int flags, int cacheKiB)
{
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &opened, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection connection(opened, sqlite3_close);
    if (status != SQLITE_OK)
        return Error{"Cannot open the database " + file.string() + ": " +
                     (opened ? sqlite3_errmsg(opened) : "out of memory")};
    sqlite3_busy_timeout(connection.get(), LockWaitMilliseconds);
    sqlite3_create_collation(connection.get(), "C", SQLITE_UTF8, nullptr, &CompareCodePoints);
    if (cacheKiB > 0) {
        const std::string cacheSize = "PRAGMA cache_size=-" + std::to_string(cacheKiB);
        sqlite3_exec(connection.get(), cacheSize.c_str(), nullptr, nullptr, nullptr);
    }
    return connection;
}

/// A connection with each of its statements prepared once, for as long as the connection lives.
class PreparedConnection {
public:
    /// Statements kept at most; the text of a statement that names a list of values changes with its length.
    static constexpr std::size_t MostStatements = 256;

    explicit PreparedConnection(Connection connection) : connection(std::move(connection)) {}

    sqlite3* Get() const { return connection.get(); }

    /// The statement, ready to bind and step; nothing when it cannot be prepared. Give it back with Done.
    sqlite3_stmt* Prepare(std::string_view sql)
    {
        const auto found = statements.find(sql);
        if (found != statements.end())
            return found->second.get();
        const bool keep = !ChangesSchema(sql);
        if (keep && statements.size() >= MostStatements)
            statements.clear();
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v3(connection.get(), sql.data(), static_cast<int>(sql.size()),
                               keep ? SQLITE_PREPARE_PERSISTENT : 0, &prepared, nullptr) != SQLITE_OK)
            return nullptr;
        if (keep)
            statements.emplace(std::string(sql), Statement(prepared, sqlite3_finalize));
        else
            once.reset(prepared);
        return prepared;
    }

    /// Ends a use of a statement from Prepare: one that is not kept goes.
    void Done(sqlite3_stmt* statement)
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (statement == once.get())
            once.reset();
    }

    /// A statement of the transaction's own (BEGIN, SAVEPOINT, COMMIT...), prepared once like the others, so that a
    /// batch compiles no SQL.
    Status Exec(const char* sql)
    {
        sqlite3_stmt* prepared = Prepare(sql);
        if (!prepared)
            return LastError(connection.get(), sql);
        const int status = sqlite3_step(prepared);
        Done(prepared);
        if (status != SQLITE_DONE)
            return LastError(connection.get(), sql);
        return {};
    }

private:
    /// A statement that makes, alters or drops a table or an index runs once, in a migration: kept, its program
    /// would stay for as long as the connection.
    static bool ChangesSchema(std::string_view sql)
    {
        const std::size_t start = sql.find_first_not_of(" \t\n");
        if (start == std::string_view::npos)
            return false;
        sql.remove_prefix(start);
        const auto begins = [sql](std::string_view word) {
            return sql.size() > word.size() &&
                   std::equal(word.begin(), word.end(), sql.begin(),
                              [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); }) &&
                   std::isspace(static_cast<unsigned char>(sql[word.size()]));
        };
        return begins("CREATE") || begins("ALTER") || begins("DROP");
    }

    // Declared first, so that the statements are finalized before it closes.
    Connection connection;
    std::map<std::string, Statement, std::less<>> statements;
    /// The statement in use that is not kept.
    Statement once{nullptr, sqlite3_finalize};
};

class SqliteTransaction final : public Transaction {
public:
    /// `single`: one statement at most, which sees one view by itself.
    explicit SqliteTransaction(PreparedConnection& connection, bool single = false)
        : connection(connection), single(single)
    {}

    /// Whether the work of a statement alone ran a second.
    bool RanAnother() const { return single && ran > 1; }

private:
    Result<Rows> Execute(std::string_view sql, std::span<const Value> parameters) override
    {
        if (single && ran++ > 0)
            return Error{"A read of one statement ran another"};
        sqlite3* handle = connection.Get();
        sqlite3_stmt* prepared = connection.Prepare(sql);
        if (!prepared)
            return LastError(handle, "Cannot prepare a statement");
        // Ready for its next use however this one ends.
        const auto done = [this](sqlite3_stmt* statement) { connection.Done(statement); };
        const std::unique_ptr<sqlite3_stmt, decltype(done)> again(prepared, done);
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
                return LastError(handle, "Cannot bind a value");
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
            return LastError(handle, "A statement failed");
        return rows;
    }

    PreparedConnection& connection;
    const bool single;
    int ran = 0;
};

/// Copies the write-ahead log back into the database file on a thread and a connection of its own, so that no request
/// waits for it: a checkpoint syncs the file, which on a busy disk takes milliseconds, and the one connection would be
/// held all that time. It starts when the log has grown past a few megabytes, or after a second with anything in it.
///
/// The log starts again from its beginning only at a commit that finds all of it copied, which under steady writes
/// never happens by itself: each commit adds pages while the thread copies. So once the log is long the thread copies
/// again and again until little is left, and then the writer copies that little between two batches, once the first is
/// answered (CopyTheRest): its next commit starts the log again, and no write waits for more than that little. Only
/// when the writes come faster than the thread copies, and the log outgrows its bound by a quarter, does the writer
/// copy the rest itself, as a disk that cannot keep up makes it.
class Checkpointer {
public:
    /// New log pages, of 4 KiB, past which the log is copied back.
    static constexpr int Pages = 1000;
    /// The log's length past which it is brought down to what the writer copies.
    static constexpr int MostPages = 16 * Pages;
    /// Pages that the thread leaves to the writer at most: their copy and the file's sync take little more than a
    /// commit's sync.
    static constexpr int LeftToWriter = 256;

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
            logPages.store(pages, std::memory_order_relaxed);
            // A log shorter than what was copied has started again.
            if ((pages >= copied ? pages - copied : pages) < Pages)
                return;
        }
        wake.notify_one();
    }

    /// On the writer's connection, while it commits nothing: copies what the thread left to it, if it did, or the
    /// rest of a log that has outgrown the thread's copies.
    void CopyTheRest(sqlite3* writer)
    {
        const int pages = logPages.load(std::memory_order_relaxed);
        if (!leftToWriter.load(std::memory_order_acquire) &&
            pages < std::max(MostPages + MostPages / 4, askAgainAt.load(std::memory_order_relaxed)))
            return;
        bool restarted = true;
        // A commit meanwhile may have found the log all copied, and started it again.
        if (pages >= MostPages) {
            // A read that began before the copy ended still sees pages of the log, and would keep the next commit from
            // starting it again: such reads are waited for, briefly, since a request's read is short. A longer one (a
            // backup) is left to finish, and the writer is asked again once the log has grown a little more.
            sqlite3_busy_handler(writer, &WaitBriefly, nullptr);
            restarted =
                sqlite3_wal_checkpoint_v2(writer, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_OK;
            sqlite3_busy_timeout(writer, LockWaitMilliseconds);
        }
        {
            const std::scoped_lock lock(mutex);
            leftToWriter.store(false, std::memory_order_release);
            if (restarted)
                copied = 0;
            askAgainAt.store(restarted ? 0 : pages + Pages, std::memory_order_relaxed);
        }
        wake.notify_one();
    }

private:
    /// A busy handler that waits about two milliseconds in all.
    static int WaitBriefly(void*, int waited)
    {
        if (waited >= 20)
            return 0;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        return 1;
    }

    void Run()
    {
        std::unique_lock lock(mutex);
        // While a long log is being brought down, the next copy follows at once.
        bool again = false;
        while (!stopping) {
            const bool idle = !again && wake.wait_for(lock, std::chrono::seconds(1)) == std::cv_status::timeout;
            again = false;
            if (leftToWriter.load(std::memory_order_relaxed)) {
                // A writer with nothing to commit copies nothing: then the rest is copied here, and the next commit
                // starts the log again as well.
                if (!idle)
                    continue;
                leftToWriter.store(false, std::memory_order_release);
                dirty = true;
            }
            if (stopping || !dirty)
                continue;
            dirty = false;
            const int before = copied;
            lock.unlock();
            // Passive: it copies what no reader still needs and never makes the writer wait.
            int log = 0;
            int done = 0;
            sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &done);
            lock.lock();
            copied = std::max(done, 0);
            // With what was committed meanwhile.
            log = std::max(log, logPages.load(std::memory_order_relaxed));
            if (log < MostPages) {
                // The log has started again.
                askAgainAt.store(0, std::memory_order_relaxed);
                continue;
            }
            if (log < askAgainAt.load(std::memory_order_relaxed))
                continue;
            // What the last copy left, against what the one before it left: copying again only helps while it shrinks.
            const int left = log - copied;
            if (left <= LeftToWriter || left >= leftBefore || copied <= before) {
                leftToWriter.store(true, std::memory_order_release);
                leftBefore = MostPages;
            } else {
                leftBefore = left;
                dirty = again = true;
            }
        }
    }

    Connection connection;
    std::mutex mutex;
    std::condition_variable wake;
    bool dirty = false;
    /// The log's pages that the last checkpoint copied.
    int copied = 0;
    /// What the last copy of a long log left.
    int leftBefore = MostPages;
    /// The log's length before which the writer, which could not start the log again, is not asked again.
    std::atomic<int> askAgainAt{0};
    /// The thread waits for the writer to copy the rest of a long log.
    std::atomic<bool> leftToWriter{false};
    /// The log's length at the last commit.
    std::atomic<int> logPages{0};
    bool stopping = false;
    std::thread thread;
};

/// One writer connection, on a thread of its own, commits the writes that wait for it together: each in a savepoint,
/// their changes appended last, one commit (and so one sync of the log) for them all. Reads run on connections of
/// their own, which write-ahead mode lets read while the writer writes.
class SqliteDatabase final : public Database {
public:
    /// `mostReaders`: reading connections at most; each keeps its own pages.
    SqliteDatabase(std::filesystem::path file, int cacheKiB, std::size_t mostReaders, Connection writer,
                   std::unique_ptr<Checkpointer> checkpointer)
        : file(std::move(file)),
          cacheKiB(cacheKiB),
          mostReaders(mostReaders),
          writer(std::move(writer)),
          checkpointer(std::move(checkpointer))
    {
        if (this->checkpointer)
            sqlite3_wal_hook(this->writer.Get(), &SqliteDatabase::Committed, this->checkpointer.get());
        committer.Start();
    }
    ~SqliteDatabase() override { committer.Stop(); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    Kind GetKind() const override { return Kind::Sqlite; }

    Status Write(const Work& work, std::int64_t* lastChange) override { return committer.Write(work, lastChange); }
    // The one writer is the lock already.
    Status WriteAlone(std::string_view, const Work& work) override { return Write(work, nullptr); }

    Status Read(const Work& work) override
    {
        Result<std::unique_ptr<PreparedConnection>> reader = TakeReader();
        if (!reader)
            return Error{reader.Message()};
        Status read = (*reader)->Exec("BEGIN");
        if (read) {
            SqliteTransaction transaction(**reader);
            read = work(transaction);
            static_cast<void>((*reader)->Exec("ROLLBACK"));
        }
        GiveReader(*std::move(reader));
        return read;
    }

    Status ReadSingle(const Work& work) override { return ReadOneStatement(work, nullptr); }

    Status ReadMostlySingle(const Work& work) override
    {
        bool ranAnother = false;
        const Status read = ReadOneStatement(work, &ranAnother);
        return ranAnother ? Read(work) : read;
    }

    Status Backup(const std::string& toFile) override
    {
        Result<std::unique_ptr<PreparedConnection>> reader = TakeReader();
        if (!reader)
            return Error{reader.Message()};
        const Status copied = Copy((*reader)->Get(), toFile);
        GiveReader(*std::move(reader));
        return copied;
    }

    void ObserveCommits(CommitObserver observer) override { committer.Observe(std::move(observer)); }
    void ObserveConnectionWaits(ConnectionObserver observer) override { connectionWaits = std::move(observer); }
    void FenceBy(Fence fence) override { fencing.Set(std::move(fence)); }

private:
    /// A statement outside a transaction is one of its own. Says whether the work tried a second one.
    Status ReadOneStatement(const Work& work, bool* ranAnother)
    {
        Result<std::unique_ptr<PreparedConnection>> reader = TakeReader();
        if (!reader)
            return Error{reader.Message()};
        SqliteTransaction transaction(**reader, true);
        const Status read = work(transaction);
        if (ranAnother)
            *ranAnother = transaction.RanAnother();
        GiveReader(*std::move(reader));
        return read;
    }

    using Waiting = Committer::Waiting;

    static Status Copy(sqlite3* from, const std::string& toFile)
    {
        if (Status owned = secrets::MakeOwnerOnly(toFile); !owned)
            return owned;
        sqlite3* opened = nullptr;
        const int status = sqlite3_open(toFile.c_str(), &opened);
        const Connection target(opened, sqlite3_close);
        if (status != SQLITE_OK)
            return LastError(target.get(), "Cannot open the backup file");
        sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", from, "main");
        if (!backup)
            return LastError(target.get(), "Cannot start the backup");
        sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK)
            return LastError(target.get(), "The backup failed");
        return {};
    }

    void CommitBatch(const Committer::Batch& batch)
    {
        const auto failAll = [&](const Status& why) {
            for (Waiting* waiting : batch) {
                waiting->status = why;
                waiting->lastChange = 0;
            }
        };
        if (Status begun = writer.Exec("BEGIN IMMEDIATE"); !begun)
            return failAll(Error{"Cannot begin a transaction: " + begun.Message()});
        SqliteTransaction transaction(writer);
        // The one writer's lock is held from BEGIN IMMEDIATE: no restore comes between the check and the commit.
        if (const auto lease = fencing.Lease()) {
            const Result<bool> holds = LeaseHolds(transaction, Kind::Sqlite, lease->first, lease->second);
            if (!holds || !*holds) {
                static_cast<void>(writer.Exec("ROLLBACK"));
                failAll(holds ? Error{FencedMessage(lease->first)}
                              : Error{"Cannot read the lease: " + holds.Message()});
                if (holds)
                    fencing.Fenced();
                return;
            }
        }
        // For each write, the end of its changes among the batch's.
        std::vector<std::size_t> ends(batch.size(), 0);
        for (std::size_t index = 0; index < batch.size(); ++index) {
            Waiting& waiting = *batch[index];
            const std::size_t before = transaction.Appended().size();
            Status savepoint = writer.Exec("SAVEPOINT one");
            waiting.status = savepoint ? (*waiting.work)(transaction) : savepoint;
            // A full disk or a failed sync rolls the whole transaction back: nothing of the batch is kept.
            if (sqlite3_get_autocommit(writer.Get()))
                return failAll(waiting.status ? Error{"The transaction was rolled back"} : waiting.status);
            if (waiting.status) {
                waiting.status = writer.Exec("RELEASE one");
            } else {
                transaction.DropAppendedFrom(before);
                if (!writer.Exec("ROLLBACK TO one") || !writer.Exec("RELEASE one")) {
                    static_cast<void>(writer.Exec("ROLLBACK"));
                    return failAll(LastError(writer.Get(), "Cannot roll back a write"));
                }
            }
            ends[index] = transaction.Appended().size();
        }
        const Result<std::int64_t> first = AppendChanges(transaction, transaction.Appended());
        if (!first) {
            static_cast<void>(writer.Exec("ROLLBACK"));
            return failAll(Error{first.Message()});
        }
        if (Status committed = writer.Exec("COMMIT"); !committed) {
            static_cast<void>(writer.Exec("ROLLBACK"));
            return failAll(Error{"Cannot commit: " + committed.Message()});
        }
        std::size_t start = 0;
        for (std::size_t index = 0; index < batch.size(); ++index) {
            batch[index]->lastChange = ends[index] > start ? *first + static_cast<std::int64_t>(ends[index]) - 1 : 0;
            start = ends[index];
        }
    }

    Result<std::unique_ptr<PreparedConnection>> TakeReader()
    {
        const auto asked = std::chrono::steady_clock::now();
        std::unique_lock lock(readersMutex);
        readerFree.wait(lock, [&] { return !idleReaders.empty() || openReaders < mostReaders; });
        if (connectionWaits)
            connectionWaits(std::chrono::steady_clock::now() - asked);
        if (!idleReaders.empty()) {
            std::unique_ptr<PreparedConnection> reader = std::move(idleReaders.back());
            idleReaders.pop_back();
            return reader;
        }
        ++openReaders;
        lock.unlock();
        Result<Connection> opened = OpenConnection(file, SQLITE_OPEN_READONLY, cacheKiB);
        if (!opened) {
            lock.lock();
            --openReaders;
            readerFree.notify_one();
            return Error{opened.Message()};
        }
        return std::make_unique<PreparedConnection>(*std::move(opened));
    }

    void GiveReader(std::unique_ptr<PreparedConnection> reader)
    {
        {
            const std::scoped_lock lock(readersMutex);
            idleReaders.push_back(std::move(reader));
        }
        readerFree.notify_one();
    }

    static int Committed(void* checkpointer, sqlite3*, const char*, int pages)
    {
        static_cast<Checkpointer*>(checkpointer)->Committed(pages);
        return SQLITE_OK;
    }

    const std::filesystem::path file;
    const int cacheKiB;
    const std::size_t mostReaders;
    ConnectionObserver connectionWaits;
    Fencing fencing;
    PreparedConnection writer;
    std::unique_ptr<Checkpointer> checkpointer;

    std::mutex readersMutex;
    std::condition_variable readerFree;
    std::vector<std::unique_ptr<PreparedConnection>> idleReaders;
    std::size_t openReaders = 0;

    // Started last and stopped first, so that it never meets a half-made or half-gone database.
    Committer committer{[this](const Committer::Batch& batch) { CommitBatch(batch); },
                        [this] {
                            if (checkpointer)
                                checkpointer->CopyTheRest(writer.Get());
                        }};
};

} // namespace

Result<std::unique_ptr<Database>> OpenSqlite(const std::filesystem::path& file, int cacheKiB, bool syncEachCommit,
                                             std::size_t readers)
{
    if (file != ":memory:") {
        if (Status owned = secrets::MakeOwnerOnly(file); !owned)
            return Error{"Cannot use the database " + file.string() + ": " + owned.Message()};
    }
    Result<Connection> opened = OpenConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, cacheKiB);
    if (!opened)
        return Error{opened.Message()};
    Connection connection = *std::move(opened);
    // In write-ahead mode a commit is durable against the process dying once it returns; FULL also syncs the log at
    // each commit (once a batch, since a batch is one commit), so that a loss of power cannot undo what was
    // acknowledged. NORMAL syncs at checkpoints only.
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
    // The log is copied back on a connection of its own, and never by a commit.
    std::unique_ptr<Checkpointer> checkpointer;
    // A connection knows the file is in write-ahead mode once it has read it.
    if (Result<Connection> second = OpenConnection(file, SQLITE_OPEN_READWRITE, cacheKiB);
        second && sqlite3_exec(second->get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_wal_autocheckpoint(connection.get(), 0);
        checkpointer = std::make_unique<Checkpointer>(*std::move(second));
    }
    // Otherwise commits copy the log back themselves, as SQLite does by itself.
    return std::unique_ptr<Database>(std::make_unique<SqliteDatabase>(
        file, cacheKiB, readers > 0 ? readers : DefaultSqliteReaders, std::move(connection), std::move(checkpointer)));
}

} // namespace quorvel::server::db
