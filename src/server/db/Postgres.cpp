#include "server/db/Postgres.h"

#include "server/db/Backup.h"
#include "server/db/Changes.h"
#include "server/db/Committer.h"
#include "server/db/Libpq.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace quorvel::server::db {
namespace {

void FinishConnection(PGconn* connection)
{
    Pq().PQfinish(connection);
}

void ClearAnswer(PGresult* answer)
{
    Pq().PQclear(answer);
}

using Connection = std::unique_ptr<PGconn, decltype(&FinishConnection)>;
using Answer = std::unique_ptr<PGresult, decltype(&ClearAnswer)>;

/// A transaction waits this long for a connection of the pool to come free.
constexpr auto WaitForConnection = std::chrono::seconds(10);
/// Work that met a serialization failure, a deadlock or a connection cut before it began is run again, up to this
/// many times.
constexpr int Attempts = 30;

// Type ids of the results that come back as numbers.
constexpr Oid Bool = 16;
constexpr Oid Int8 = 20;
constexpr Oid Int2 = 21;
constexpr Oid Int4 = 23;
constexpr Oid ObjectId = 26;
constexpr Oid Float4 = 700;
constexpr Oid Float8 = 701;
constexpr Oid Numeric = 1700;

/// "?" placeholders as "$1", "$2"..., leaving quoted text and names alone.
std::string Numbered(std::string_view sql)
{
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    char quote = 0;
    for (const char c : sql) {
        if (quote) {
            out += c;
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '?') {
            out += '$' + std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

/// libpq's message in one line.
std::string OneLine(std::string message)
{
    std::string line;
    bool space = false;
    for (const char c : message) {
        if (c == '\n' || c == '\t' || c == ' ') {
            space = !line.empty();
        } else {
            if (space)
                line += ' ';
            space = false;
            line += c;
        }
    }
    return line;
}

bool IsConflict(std::string_view state)
{
    // serialization_failure, deadlock_detected
    return state == "40001" || state == "40P01";
}

Value Read(const PGresult* answer, int row, int column)
{
    if (Pq().PQgetisnull(answer, row, column))
        return {};
    const char* text = Pq().PQgetvalue(answer, row, column);
    const int length = Pq().PQgetlength(answer, row, column);
    switch (Pq().PQftype(answer, column)) {
    case Int8:
    case Int4:
    case Int2:
    case ObjectId: return static_cast<std::int64_t>(std::strtoll(text, nullptr, 10));
    case Bool: return static_cast<std::int64_t>(text[0] == 't');
    case Float4:
    case Float8:
    case Numeric: return std::strtod(text, nullptr);
    default: return std::string(text, length);
    }
}

/// The advisory lock of a job, the same in every instance: its name's 64-bit FNV-1a hash.
std::int64_t JobKey(std::string_view job)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : job) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return static_cast<std::int64_t>(hash);
}

/// The statements that a connection has prepared, by their text.
using Prepared = std::map<std::string, std::string, std::less<>>;

class PostgresTransaction final : public Transaction {
public:
    /// With `prepared`, each statement is prepared on the connection once and run by its name after.
    explicit PostgresTransaction(PGconn* connection, Prepared* prepared = nullptr)
        : connection(connection), prepared(prepared)
    {}

    /// The state of the first statement that failed, if one did.
    const std::string& FailedState() const { return failedState; }
    /// After a rollback to a savepoint, which takes the failure back.
    void ClearFailure() { failedState.clear(); }

private:
    Result<Rows> Execute(std::string_view sql, std::span<const Value> parameters) override
    {
        if (!failedState.empty())
            return Error{"The transaction has already failed (" + failedState + ")"};
        std::vector<std::string> texts;
        std::vector<const char*> values;
        texts.reserve(parameters.size());
        for (const Value& parameter : parameters) {
            std::visit(
                [&](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, std::monostate>)
                        texts.emplace_back();
                    else if constexpr (std::is_same_v<T, std::int64_t>)
                        texts.push_back(std::to_string(value));
                    else if constexpr (std::is_same_v<T, double>)
                        texts.push_back(fmt::format("{}", value));
                    else
                        texts.push_back(value);
                },
                parameter);
        }
        for (std::size_t index = 0; index < texts.size(); ++index)
            values.push_back(std::holds_alternative<std::monostate>(parameters[index]) ? nullptr
                                                                                       : texts[index].c_str());
        const Answer answer = Run(sql, values);
        const ExecStatusType status = answer ? Pq().PQresultStatus(answer.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const char* state = answer ? Pq().PQresultErrorField(answer.get(), PG_DIAG_SQLSTATE) : nullptr;
            failedState = state ? state : "08000";
            std::string message = answer ? Pq().PQresultErrorMessage(answer.get()) : Pq().PQerrorMessage(connection);
            return Error{"A statement failed: " + OneLine(message)};
        }
        Rows rows;
        const int count = Pq().PQntuples(answer.get());
        const int columns = Pq().PQnfields(answer.get());
        rows.reserve(count);
        for (int row = 0; row < count; ++row) {
            Row& out = rows.emplace_back();
            out.columns.reserve(columns);
            for (int column = 0; column < columns; ++column)
                out.columns.push_back(Read(answer.get(), row, column));
        }
        return rows;
    }

    Answer Run(std::string_view sql, const std::vector<const char*>& values)
    {
        const int count = static_cast<int>(values.size());
        if (!prepared)
            return {Pq().PQexecParams(connection, Numbered(sql).c_str(), count, nullptr, values.data(), nullptr,
                                      nullptr, 0),
                    ClearAnswer};
        auto found = prepared->find(sql);
        if (found == prepared->end()) {
            std::string name = "q" + std::to_string(prepared->size() + 1);
            Answer made(Pq().PQprepare(connection, name.c_str(), Numbered(sql).c_str(), count, nullptr), ClearAnswer);
            if (!made || Pq().PQresultStatus(made.get()) != PGRES_COMMAND_OK)
                return made;
            found = prepared->emplace(std::string(sql), std::move(name)).first;
        }
        return {Pq().PQexecPrepared(connection, found->second.c_str(), count, values.data(), nullptr, nullptr, 0),
                ClearAnswer};
    }

    PGconn* connection;
    Prepared* prepared;
    std::string failedState;
};

/// Writes go through one committer, on a connection and a thread of its own, which commits those that wait for it
/// together, read committed: each in a savepoint, so that one that fails takes back only its own work, and one that
/// met a deadlock or a serialization failure runs again in a fresh one; their changes appended last, under the head's
/// row lock for only the end of the transaction; one commit, and so one flush, for them all. Each statement is
/// prepared on that connection once. Reads and the jobs that run alone take connections from a pool.
class PostgresDatabase final : public Database {
public:
    PostgresDatabase(std::string address, std::size_t poolSize) : address(std::move(address)), poolSize(poolSize) {}
    ~PostgresDatabase() override { committer.Stop(); }
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    Kind GetKind() const override { return Kind::Postgres; }

    Status Write(const Work& work, std::int64_t* lastChange) override { return committer.Write(work, lastChange); }
    Status WriteAlone(std::string_view job, const Work& work) override
    {
        // Read committed, so that each statement after the lock sees what the last holder committed; the lock keeps
        // the job's transactions apart.
        const std::int64_t key = JobKey(job);
        return Transact("BEGIN", [&](Transaction& transaction) -> Status {
            if (Result<Rows> locked = transaction.Run("SELECT pg_advisory_xact_lock(?)", {key}); !locked)
                return Error{locked.Message()};
            return work(transaction);
        });
    }
    Status Read(const Work& work) override { return Transact("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", work); }

    Status Backup(const std::string& toFile) override { return BackupToSqlite(*this, toFile); }

    void ObserveCommits(CommitObserver observer) override { committer.Observe(std::move(observer)); }
    void ObserveConnectionWaits(ConnectionObserver observer) override { connectionWaits = std::move(observer); }

    /// Opens the first connection, so that a wrong address is told at once, and starts the committer.
    Status Check()
    {
        Result<Connection> connection = Take();
        if (!connection)
            return Error{connection.Message()};
        Give(*std::move(connection));
        committer.Start();
        return {};
    }

private:
    using Waiting = Committer::Waiting;

    /// The committer's own connection, opened again after it broke.
    PGconn* Writer()
    {
        if (writer && Pq().PQstatus(writer.get()) == CONNECTION_OK &&
            Pq().PQtransactionStatus(writer.get()) == PQTRANS_IDLE)
            return writer.get();
        writer.reset();
        prepared.clear();
        Result<Connection> opened = Open();
        if (!opened)
            return nullptr;
        writer = *std::move(opened);
        return writer.get();
    }

    void CommitBatch(const Committer::Batch& batch)
    {
        const auto failAll = [&](const Status& why) {
            for (Waiting* waiting : batch) {
                waiting->status = why;
                waiting->lastChange = 0;
            }
        };
        PGconn* connection = Writer();
        if (!connection)
            return failAll(Error{"Cannot reach the database"});
        // The first write's savepoint goes with the transaction's start, in one round trip; each later one goes with
        // the release of the one before it, and the last is released by the commit.
        constexpr const char* Begin = "BEGIN ISOLATION LEVEL READ COMMITTED; SAVEPOINT one";
        if (Status begun = Simple(connection, Begin); !begun) {
            // A connection cut while it was idle (the database restarted): nothing ran, so a fresh one may try.
            if (Pq().PQstatus(connection) != CONNECTION_BAD || !(connection = Writer()) ||
                !(begun = Simple(connection, Begin)))
                return failAll(Error{"Cannot begin a transaction: " + begun.Message()});
        }
        PostgresTransaction transaction(connection, &prepared);
        std::vector<std::size_t> ends(batch.size(), 0);
        for (std::size_t index = 0; index < batch.size(); ++index) {
            if (index > 0) {
                if (Status saved = Simple(connection, "RELEASE SAVEPOINT one; SAVEPOINT one"); !saved) {
                    (void)Simple(connection, "ROLLBACK");
                    return failAll(saved);
                }
            }
            if (Status ran = RunInSavepoint(connection, transaction, *batch[index]); !ran) {
                (void)Simple(connection, "ROLLBACK");
                return failAll(ran);
            }
            ends[index] = transaction.Appended().size();
        }
        const Result<std::int64_t> first = AppendChanges(transaction, transaction.Appended());
        if (!first) {
            (void)Simple(connection, "ROLLBACK");
            return failAll(Error{first.Message()});
        }
        if (Status committed = Simple(connection, "COMMIT"); !committed)
            return failAll(Error{"Cannot commit: " + committed.Message()});
        std::size_t start = 0;
        for (std::size_t index = 0; index < batch.size(); ++index) {
            batch[index]->lastChange = ends[index] > start ? *first + static_cast<std::int64_t>(ends[index]) - 1 : 0;
            start = ends[index];
        }
    }

    /// One write of a batch, in the savepoint "one", which the caller has made and releases: its own status is the
    /// work's. An error returned means that the batch's transaction cannot go on.
    static Status RunInSavepoint(PGconn* connection, PostgresTransaction& transaction, Waiting& waiting)
    {
        thread_local std::minstd_rand random{std::random_device{}()};
        const std::size_t before = transaction.Appended().size();
        for (int attempt = 0;; ++attempt) {
            if (attempt > 0) {
                // Apart again, so that the writers that met do not meet once more.
                std::this_thread::sleep_for(std::chrono::microseconds(random() % (200 << std::min(attempt, 5))));
            }
            waiting.status = (*waiting.work)(transaction);
            const std::string state = transaction.FailedState();
            if (waiting.status && state.empty())
                return {};
            // Rolled back to its start, the savepoint stands, for the work's next try or the next write.
            transaction.DropAppendedFrom(before);
            if (Status back = Simple(connection, "ROLLBACK TO SAVEPOINT one"); !back)
                return back;
            transaction.ClearFailure();
            if (IsConflict(state) && attempt + 1 < Attempts)
                continue;
            if (IsConflict(state))
                waiting.status = Error{"The database met conflicting writers " + std::to_string(Attempts) + " times"};
            else if (waiting.status)
                waiting.status = Error{"A failed statement was passed over (" + state + ")"};
            return {};
        }
    }

    Result<Connection> Open() const
    {
        const char* keys[] = {"dbname", "connect_timeout", "application_name", nullptr};
        const char* values[] = {address.c_str(), "10", "quorvel-server", nullptr};
        Connection connection(Pq().PQconnectdbParams(keys, values, 1), FinishConnection);
        if (!connection)
            return Error{"Cannot reach the database: out of memory"};
        if (Pq().PQstatus(connection.get()) != CONNECTION_OK) {
            std::string message = Pq().PQerrorMessage(connection.get());
            return Error{"Cannot reach the database: " + OneLine(message)};
        }
        // Notices (such as "relation already exists, skipping") would go to stderr.
        Pq().PQsetNoticeProcessor(
            connection.get(), [](void*, const char*) {}, nullptr);
        return connection;
    }

    Result<Connection> Take()
    {
        const auto asked = std::chrono::steady_clock::now();
        std::unique_lock lock(mutex);
        const bool came = freed.wait_for(lock, WaitForConnection, [&] { return !idle.empty() || open < poolSize; });
        if (connectionWaits)
            connectionWaits(std::chrono::steady_clock::now() - asked);
        if (!came)
            return Error{"The database is busy: no connection came free"};
        if (!idle.empty()) {
            Connection connection = std::move(idle.back());
            idle.pop_back();
            return connection;
        }
        ++open;
        lock.unlock();
        Result<Connection> connection = Open();
        if (!connection) {
            lock.lock();
            --open;
            freed.notify_one();
        }
        return connection;
    }

    /// Back into the pool, or closed when it is broken, so that the next transaction opens a fresh one.
    void Give(Connection connection)
    {
        const bool healthy = Pq().PQstatus(connection.get()) == CONNECTION_OK &&
                             Pq().PQtransactionStatus(connection.get()) == PQTRANS_IDLE;
        if (!healthy)
            connection.reset();
        const std::scoped_lock lock(mutex);
        if (healthy)
            idle.push_back(std::move(connection));
        else
            --open;
        freed.notify_one();
    }

    static Status Simple(PGconn* connection, const char* sql, std::string* state = nullptr)
    {
        const Answer answer(Pq().PQexec(connection, sql), ClearAnswer);
        if (answer && Pq().PQresultStatus(answer.get()) == PGRES_COMMAND_OK)
            return {};
        if (state) {
            const char* found = answer ? Pq().PQresultErrorField(answer.get(), PG_DIAG_SQLSTATE) : nullptr;
            *state = found ? found : "08000";
        }
        std::string message = answer ? Pq().PQresultErrorMessage(answer.get()) : Pq().PQerrorMessage(connection);
        return Error{message.empty() ? std::string("the connection is gone") : OneLine(message)};
    }

    Status Transact(const char* begin, const Work& work)
    {
        thread_local std::minstd_rand random{std::random_device{}()};
        Status last;
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            if (attempt > 0) {
                // Apart again, so that the writers that met do not meet once more.
                const int most = std::min(2 << std::min(attempt, 6), 100);
                std::this_thread::sleep_for(std::chrono::milliseconds(random() % most));
            }
            Result<Connection> taken = Take();
            if (!taken)
                return Error{taken.Message()};
            Connection connection = *std::move(taken);
            bool conflict = false;
            last = Once(connection.get(), begin, work, conflict);
            Give(std::move(connection));
            if (!conflict)
                return last;
        }
        return Error{"The database met conflicting writers " + std::to_string(Attempts) + " times: " + last.Message()};
    }

    static Status Once(PGconn* connection, const char* begin, const Work& work, bool& conflict)
    {
        if (Status begun = Simple(connection, begin); !begun) {
            // A connection cut while it waited in the pool (the database restarted): nothing ran, so a fresh one
            // may try again.
            conflict = Pq().PQstatus(connection) == CONNECTION_BAD;
            return Error{"Cannot begin a transaction: " + begun.Message()};
        }
        PostgresTransaction transaction(connection);
        Status done = work(transaction);
        // A job's changes go to the change table in its own transaction, last, as a batch's do.
        if (done && transaction.FailedState().empty() && !transaction.Appended().empty()) {
            if (const Result<std::int64_t> appended = AppendChanges(transaction, transaction.Appended()); !appended)
                done = Error{appended.Message()};
        }
        std::string state = transaction.FailedState();
        if (done && state.empty()) {
            Status committed = Simple(connection, "COMMIT", &state);
            conflict = IsConflict(state);
            return committed ? done : Error{"Cannot commit: " + committed.Message()};
        }
        (void)Simple(connection, "ROLLBACK");
        conflict = IsConflict(state);
        if (done)
            return Error{"A failed statement was passed over (" + state + ")"};
        return done;
    }

    const std::string address;
    const std::size_t poolSize;
    ConnectionObserver connectionWaits;

    /// The committer's alone.
    Connection writer{nullptr, FinishConnection};
    Prepared prepared;
    Committer committer{[this](const Committer::Batch& batch) { CommitBatch(batch); }};

    std::mutex mutex;
    std::condition_variable freed;
    std::vector<Connection> idle;
    std::size_t open = 0;
};

} // namespace

Result<std::unique_ptr<Database>> OpenPostgres(const std::string& address, std::size_t connections)
{
    if (!Pq().failure.empty())
        return Error{Pq().failure};
    auto database =
        std::make_unique<PostgresDatabase>(address, connections > 0 ? connections : DefaultPostgresConnections);
    if (Status reached = database->Check(); !reached)
        return Error{reached.Message()};
    return std::unique_ptr<Database>(std::move(database));
}

} // namespace quorvel::server::db
