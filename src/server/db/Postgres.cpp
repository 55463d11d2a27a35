#include "server/db/Postgres.h"

#include "server/WorkPool.h"
#include "server/db/Backup.h"
#include "server/db/Changes.h"
#include "server/db/Committer.h"
#include "server/db/Leases.h"
#include "server/db/Libpq.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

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

/// How long the committer's connection may wait for its next statement inside a transaction before the database ends
/// it: far longer than a batch's work takes between two statements, and short beside the other instances' writes that
/// would wait behind a frozen instance's locks.
constexpr std::chrono::milliseconds CommitterIdleTimeout{500};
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

/// The statements that a connection has prepared: their names by their text.
struct Prepared {
    /// Statements kept at most; the text of a statement that names a list of values changes with its length.
    static constexpr std::size_t MostStatements = 256;

    std::map<std::string, std::string, std::less<>> names;
    std::uint64_t made = 0;

    /// The name for a statement not yet prepared, kept at once (Forget takes it back if its preparing fails).
    const std::string& Name(std::string_view sql)
    {
        return names.emplace(std::string(sql), "q" + std::to_string(++made)).first->second;
    }
    void Forget(std::string_view sql)
    {
        if (const auto found = names.find(sql); found != names.end())
            names.erase(found);
    }
};

/// A statement's parameters as libpq takes them: text, or null.
struct Parameters {
    explicit Parameters(std::span<const Value> parameters)
    {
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
    }
    int Count() const { return static_cast<int>(values.size()); }

    std::vector<std::string> texts;
    std::vector<const char*> values;
};

Rows RowsOf(const PGresult* answer)
{
    Rows rows;
    const int count = Pq().PQntuples(answer);
    const int columns = Pq().PQnfields(answer);
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        Row& out = rows.emplace_back();
        out.columns.reserve(columns);
        for (int column = 0; column < columns; ++column)
            out.columns.push_back(Read(answer, row, column));
    }
    return rows;
}

/// Who a batch's statement is sent for: one of its writes, by its place in the batch, or the batch itself.
constexpr std::size_t OfTheBatch = static_cast<std::size_t>(-1);

/// Statements in libpq's pipeline mode: each goes out without waiting for the answers of those before it, and the
/// answers are read in order when a statement's rows are wanted, and at the end. Once a statement fails, the database
/// passes over every later one up to the next sync. The committer then takes the write whose statement failed back to
/// its savepoint and runs the writes after it again. The pool's transactions send their BEGIN with their first
/// statement, and a read's end goes out unread, for the next transaction on the connection to read before its own:
/// so a read waits for the database once for each statement and for nothing else.
class PipelinedTransaction final : public Transaction {
public:
    /// How the statements that the work sends go.
    enum class Mode {
        /// The committer's: Send goes out with the statements after it.
        Batch,
        /// A pool's transaction: every statement runs at once.
        Pooled,
        /// One statement with no transaction around it, which sees one view by itself: it goes out with its sync, and
        /// a second fails.
        Single,
    };

    struct Failure {
        /// The write whose statement failed, or OfTheBatch.
        std::size_t owner = OfTheBatch;
        std::string state;
        std::string message;
        /// Whether the database answered the failed statement, so that nothing sent after it ran; a connection that
        /// went away under a statement leaves unknown what came after it.
        bool answered = false;
    };

    PipelinedTransaction(PGconn* connection, Prepared& prepared, Mode mode = Mode::Batch)
        : connection(connection), prepared(prepared), mode(mode)
    {}

    /// The answers still to come of what an earlier transaction on the connection sent last (the end of a read, as
    /// EndUnread gave them), read before this one's own. They are not this transaction's: they fail nothing here.
    void Expect(const std::vector<bool>& syncs)
    {
        for (const bool sync : syncs)
            sent.push_back({.sync = sync, .earlier = true});
    }

    /// Ends the transaction with `end` ("COMMIT", "ROLLBACK", or nothing for a statement alone) and its sync, sent
    /// without waiting for their answers, after a sync of its own when a statement failed, so that the end is not
    /// passed over. Gives the answers owed, a sync's as true, for Expect; nothing on a connection that is gone.
    std::vector<bool> EndUnread(const char* end)
    {
        // A statement alone went with its sync, and everything up to it was read.
        if (Cut() || (mode == Mode::Single && sent.empty()))
            return {};
        if (failure) {
            if (!Pq().PQpipelineSync(connection))
                return {};
            sent.push_back({.owner = owner, .sync = true});
        }
        failure.reset();
        if (end && !Pq().PQsendQueryParams(connection, end, 0, nullptr, nullptr, nullptr, nullptr, 0))
            return {};
        if (end)
            sent.push_back({.owner = owner});
        if (!Pq().PQpipelineSync(connection))
            return {};
        sent.push_back({.owner = owner, .sync = true});
        std::vector<bool> owed;
        owed.reserve(sent.size());
        for (const Sent& entry : sent)
            owed.push_back(entry.sync);
        sent.clear();
        return owed;
    }

    /// Whether the database answered anything that this transaction sent.
    bool Answered() const { return answered; }
    /// Whether the work of a statement alone ran a second.
    bool RanAnother() const { return mode == Mode::Single && ran > 1; }

    /// Whose statements follow.
    void SetOwner(std::size_t owner) { this->owner = owner; }

    /// One of the committer's own statements (the transaction's, the savepoints'), sent without waiting.
    void Control(const char* sql)
    {
        if (failure)
            return;
        if (!Pq().PQsendQueryParams(connection, sql, 0, nullptr, nullptr, nullptr, nullptr, 0))
            return Lost();
        sent.push_back({.owner = owner});
        Bound();
    }

    /// A statement whose rows are read at the batch's end, by the ticket it gives.
    std::size_t Later(std::string_view sql, std::span<const Value> parameters)
    {
        const std::size_t ticket = kept.size();
        kept.emplace_back();
        SendStatement(sql, parameters, ticket);
        return ticket;
    }
    const Rows& Kept(std::size_t ticket) const { return kept.at(ticket); }

    /// The batch's counts so far (AddToCount), and a rolled-back write's taken away again.
    std::size_t CountedSize() const { return counted.size(); }
    void DropCountedFrom(std::size_t count) { counted.resize(std::min(count, counted.size())); }
    /// Sends the batch's counts, in the order of their statements and keys: every instance's batches then take the
    /// rows that they share in one order, and never each wait for a row that the other holds.
    void SendCounts()
    {
        std::vector<const std::pair<std::string, std::string>*> ordered;
        ordered.reserve(counted.size());
        for (const auto& count : counted)
            ordered.push_back(&count);
        std::ranges::stable_sort(ordered, [](const auto* a, const auto* b) { return *a < *b; });
        for (const auto* count : ordered) {
            const std::array<Value, 1> parameters{Value(count->second)};
            SendStatement(count->first, parameters, OfTheBatch);
        }
    }

    /// Marks the end of what was sent, and reads every answer up to it.
    void Sync()
    {
        if (Pq().PQstatus(connection) == CONNECTION_BAD)
            return Lost();
        if (!Pq().PQpipelineSync(connection))
            return Lost();
        sent.push_back({.owner = owner, .sync = true});
        ReadAll();
    }

    const std::optional<Failure>& Failed() const { return failure; }
    /// After the sync that followed the failure, before taking its write back.
    void ClearFailure() { failure.reset(); }
    bool Cut() const { return Pq().PQstatus(connection) == CONNECTION_BAD; }

private:
    /// What was sent and not yet answered, in order.
    struct Sent {
        std::size_t owner = OfTheBatch;
        bool sync = false;
        /// The text of the statement being prepared, when this is its preparing.
        std::string preparing;
        /// Where its rows go: the ticket, or nowhere.
        std::size_t ticket = OfTheBatch;
        /// The rows that the work waits for.
        bool wanted = false;
        /// An earlier transaction's, whose answer is read and let go.
        bool earlier = false;
    };
    /// Answers left unread at most: past it they are read, so that neither side's buffers fill while the other waits.
    static constexpr std::size_t MostUnread = 256;

    Result<Rows> Execute(std::string_view sql, std::span<const Value> parameters) override
    {
        if (failure)
            return Error{"The transaction has already failed (" + failure->state + ")"};
        if (mode == Mode::Single && ran++ > 0) {
            failure = Failure{.owner = owner, .state = "25000", .message = "A read of one statement ran another"};
            return Error{failure->message};
        }
        wanted.reset();
        SendStatement(sql, parameters, OfTheBatch, true);
        if (mode == Mode::Single) {
            if (!failure && !Pq().PQpipelineSync(connection))
                Lost();
            if (!failure)
                sent.push_back({.owner = owner, .sync = true});
        } else if (!failure) {
            Push();
        }
        ReadAll();
        if (failure)
            return Error{"A statement failed: " + failure->message};
        if (!wanted)
            return Error{"A statement went unanswered"};
        return std::move(*wanted);
    }

    Status Count(std::string_view upsert, std::string key) override
    {
        if (mode != Mode::Batch)
            return Transaction::Count(upsert, std::move(key));
        if (failure)
            return Error{"The transaction has already failed (" + failure->state + ")"};
        counted.emplace_back(std::string(upsert), std::move(key));
        return {};
    }

    Status Queue(std::string_view sql, std::span<const Value> parameters) override
    {
        if (mode != Mode::Batch) {
            const Result<Rows> ran = Execute(sql, parameters);
            return ran ? Status{} : Error{ran.Message()};
        }
        if (failure)
            return Error{"The transaction has already failed (" + failure->state + ")"};
        SendStatement(sql, parameters, OfTheBatch);
        return failure ? Status{Error{"A statement failed: " + failure->message}} : Status{};
    }

    void SendStatement(std::string_view sql, std::span<const Value> parameters, std::size_t ticket, bool wants = false)
    {
        if (failure)
            return;
        const Parameters texts(parameters);
        auto found = prepared.names.find(sql);
        if (found == prepared.names.end()) {
            if (prepared.names.size() >= Prepared::MostStatements) {
                prepared.names.clear();
                Control("DEALLOCATE ALL");
            }
            const std::string& name = prepared.Name(sql);
            if (!Pq().PQsendPrepare(connection, name.c_str(), Numbered(sql).c_str(), texts.Count(), nullptr)) {
                prepared.Forget(sql);
                return Lost();
            }
            sent.push_back({.owner = owner, .preparing = std::string(sql)});
            found = prepared.names.find(sql);
        }
        if (!Pq().PQsendQueryPrepared(connection, found->second.c_str(), texts.Count(), texts.values.data(), nullptr,
                                      nullptr, 0))
            return Lost();
        sent.push_back({.owner = owner, .ticket = ticket, .wanted = wants});
        Bound();
    }

    void Bound()
    {
        if (sent.size() < MostUnread)
            return;
        Push();
        ReadAll();
    }

    /// Sends what waits, before reading answers. In a batch, with a sync, so that the committer's connection waits
    /// for its next statement as idle in its transaction, whose time-out (CommitterIdleTimeout) ends it if the
    /// instance is frozen there, holding its row locks: a sync ends no transaction that began with BEGIN. A flush
    /// alone leaves the database waiting for the rest of the pipeline with no time-out at all.
    void Push()
    {
        if (mode == Mode::Batch) {
            if (!Pq().PQpipelineSync(connection))
                return Lost();
            sent.push_back({.owner = owner, .sync = true});
            return;
        }
        if (!Pq().PQsendFlushRequest(connection) || Pq().PQflush(connection) != 0)
            Lost();
    }

    void ReadAll()
    {
        while (!sent.empty())
            ReadOne();
    }

    /// The oldest statement's answer.
    void ReadOne()
    {
        Sent entry = std::move(sent.front());
        sent.pop_front();
        const Answer answer(Pq().PQgetResult(connection), ClearAnswer);
        if (!answer) {
            // Nothing comes on a connection that is gone.
            if (!entry.preparing.empty())
                prepared.Forget(entry.preparing);
            return Lost(entry.owner);
        }
        const ExecStatusType status = Pq().PQresultStatus(answer.get());
        // A sync's answer stands alone; every other statement's answers end with nothing.
        if (!entry.sync) {
            while (PGresult* more = Pq().PQgetResult(connection))
                Pq().PQclear(more);
        }
        if (entry.earlier)
            return;
        answered = true;
        if (status == PGRES_PIPELINE_SYNC || status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            if (entry.wanted)
                wanted = RowsOf(answer.get());
            else if (entry.ticket != OfTheBatch)
                kept.at(entry.ticket) = RowsOf(answer.get());
            return;
        }
        // Passed over after a failure, or failed itself: a statement not prepared is prepared again next time.
        if (!entry.preparing.empty())
            prepared.Forget(entry.preparing);
        if (status == PGRES_PIPELINE_ABORTED || failure)
            return;
        const char* state = Pq().PQresultErrorField(answer.get(), PG_DIAG_SQLSTATE);
        failure = Failure{.owner = entry.owner,
                          .state = state ? state : "08000",
                          .message = OneLine(Pq().PQresultErrorMessage(answer.get())),
                          .answered = true};
    }

    /// The connection failed under a statement: nothing more is sent or read.
    void Lost(std::size_t whose = OfTheBatch)
    {
        sent.clear();
        if (!failure)
            failure = Failure{.owner = whose, .state = "08000", .message = OneLine(Pq().PQerrorMessage(connection))};
    }

    PGconn* const connection;
    Prepared& prepared;
    const Mode mode;
    int ran = 0;
    bool answered = false;
    std::size_t owner = OfTheBatch;
    std::deque<Sent> sent;
    std::vector<Rows> kept;
    /// The counts of a batch, each its statement and key, sent at its end.
    std::vector<std::pair<std::string, std::string>> counted;
    std::optional<Rows> wanted;
    std::optional<Failure> failure;
};

/// Writes go through one committer, on a connection and a thread of its own, which commits those that wait for it
/// together, read committed: each in a savepoint, so that one that fails takes back only its own work, and one that
/// met a serialization failure runs again in a fresh one (a deadlock takes the batch back and runs it again whole,
/// Pipelined says why); their changes appended last, under the head's row lock for only the end of the transaction;
/// one commit, and so one flush, for them all. Each statement is prepared on that connection once, and the batch's
/// statements are pipelined, so that a batch waits for the database only where a work reads what it asked for, and
/// once at its end. Reads and the jobs that run alone take connections from a pool.
class PostgresDatabase final : public Database {
public:
    PostgresDatabase(std::string address, std::size_t poolSize, std::string name)
        : address(std::move(address)), name(std::move(name)), poolSize(poolSize)
    {}
    ~PostgresDatabase() override { committer.Stop(); }
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    Kind GetKind() const override { return Kind::Postgres; }

    Status Write(const Work& work, std::int64_t* lastChange) override { return committer.Write(work, lastChange); }
    Status WriteFor(std::string_view player, const Work& work, std::int64_t* lastChange) override
    {
        return committer.Write(work, lastChange, player);
    }
    Status WriteAlone(std::string_view job, const Work& work) override
    {
        // Read committed, so that each statement after the lock sees what the last holder committed; the lock keeps
        // the job's transactions apart.
        const std::int64_t key = JobKey(job);
        return Transact(
            "BEGIN",
            [&](Transaction& transaction) -> Status {
                if (Result<Rows> locked = transaction.Run("SELECT pg_advisory_xact_lock(?)", {key}); !locked)
                    return Error{locked.Message()};
                if (const auto lease = fencing.Lease()) {
                    const Result<bool> holds = LeaseHolds(transaction, Kind::Postgres, lease->first, lease->second);
                    if (!holds)
                        return Error{holds.Message()};
                    if (!*holds) {
                        fencing.Fenced();
                        return Error{FencedMessage(lease->first)};
                    }
                }
                return work(transaction);
            },
            Use::Job);
    }
    Status Read(const Work& work) override
    {
        return Transact("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", work, Use::Read);
    }
    Status ReadSingle(const Work& work) override { return Transact(nullptr, work, Use::Single); }
    Status ReadMostlySingle(const Work& work) override
    {
        bool more = false;
        const Status done = Transact(nullptr, work, Use::Single, &more);
        return more ? Read(work) : done;
    }

    Status Backup(const std::string& toFile) override { return BackupToSqlite(*this, toFile); }

    void ObserveCommits(CommitObserver observer) override { committer.Observe(std::move(observer)); }
    void ObserveConnectionWaits(ConnectionObserver observer) override { connectionWaits = std::move(observer); }
    void FenceBy(Fence fence) override { fencing.Set(std::move(fence)); }

    /// Opens the first connection, so that a wrong address is told at once, and starts the committer.
    Status Check()
    {
        Result<Pooled> connection = Take();
        if (!connection)
            return Error{connection.Message()};
        Give(*std::move(connection));
        committer.Start();
        return {};
    }

private:
    using Waiting = Committer::Waiting;

    /// The committer's own connection, in pipeline mode, opened again after it broke.
    PGconn* Writer()
    {
        if (writer && Pq().PQstatus(writer.get()) == CONNECTION_OK &&
            Pq().PQtransactionStatus(writer.get()) == PQTRANS_IDLE)
            return writer.get();
        writer.reset();
        prepared = {};
        Result<Connection> opened = Open();
        if (!opened || !IdleTimeOut(opened->get()) || !Pq().PQenterPipelineMode(opened->get()))
            return nullptr;
        writer = *std::move(opened);
        return writer.get();
    }

    /// The committer's transactions hold row locks that other instances' writers wait for, the change table's head
    /// among them: an instance frozen inside one must not hold them until its lease lapses and the others end its
    /// sessions. The database ends a session that waits this long for its next statement inside a transaction.
    static bool IdleTimeOut(PGconn* connection)
    {
        const std::string set =
            fmt::format("SET idle_in_transaction_session_timeout = {}", CommitterIdleTimeout.count());
        const Answer answer(Pq().PQexec(connection, set.c_str()), ClearAnswer);
        return answer && Pq().PQresultStatus(answer.get()) == PGRES_COMMAND_OK;
    }

    void CommitBatch(const Committer::Batch& arrived)
    {
        thread_local std::minstd_rand random{std::random_device{}()};
        // In the order of their players, which every instance shares: two instances' batches over the same players
        // then lock those players' rows in one order. Out of order, each waited for a row of the other's, and the
        // database told the deadlock only after a second (its deadlock timeout), with both committers waiting.
        Committer::Batch batch(arrived.begin(), arrived.end());
        std::ranges::stable_sort(batch, {}, [](const Waiting* waiting) { return waiting->player; });
        for (int cuts = 0, deadlocks = 0;;) {
            PGconn* connection = Writer();
            if (!connection) {
                for (Waiting* waiting : batch) {
                    waiting->status = Error{"Cannot reach the database"};
                    waiting->lastChange = 0;
                }
                return;
            }
            const Outcome outcome = Pipelined(connection, batch, deadlocks + 1 < Attempts);
            if (outcome == Outcome::Done)
                return;
            if (outcome == Outcome::Cut) {
                // A connection cut before the commit went out (the database restarted while it was idle) took the
                // whole transaction with it: a fresh one may try once more.
                if (cuts++ > 0)
                    return;
                writer.reset();
                continue;
            }
            // Apart again, so that this batch and the other instance's that it met do not meet once more.
            const int attempt = std::min(++deadlocks, 5);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % (200 << attempt)));
        }
    }

    /// How a batch's transaction ended: committed (or failed for good), cut before its commit went out, or rolled
    /// back whole after a deadlock, to run again.
    enum class Outcome { Done, Cut, Deadlocked };

    /// The batch in one transaction, its statements pipelined: BEGIN, then each write in the savepoint "one", then
    /// the changes appended and COMMIT, all read at one sync at the end unless a work waits for the rows of its own
    /// statements. A write that meets a serialization failure runs again in its savepoint. One that meets a deadlock
    /// takes the whole transaction back when `rollBackDeadlocks` says so: the rows that the other transaction waits
    /// for are most often those of the batch's earlier writes, whose savepoints were released, so that the write run
    /// again in its own savepoint would meet the same deadlock again, a second later each time (the database's
    /// deadlock timeout), with the committer and every write of the instance waiting meanwhile.
    Outcome Pipelined(PGconn* connection, const Committer::Batch& batch, bool rollBackDeadlocks)
    {
        thread_local std::minstd_rand random{std::random_device{}()};
        PipelinedTransaction transaction(connection, prepared);
        const std::size_t count = batch.size();
        // The changes appended before each write's work, and after it.
        std::vector<std::size_t> starts(count, 0);
        std::vector<std::size_t> ends(count, 0);
        // The counts added before each write's work.
        std::vector<std::size_t> counts(count, 0);
        std::vector<int> conflicts(count, 0);
        std::size_t index = 0;
        // Whether the savepoint of the write at `index` stands already (its work runs again).
        bool standing = false;

        const auto failAll = [&](const std::string& why) {
            for (Waiting* waiting : batch) {
                waiting->status = Error{why};
                waiting->lastChange = 0;
            }
        };
        // After a failed statement the database passed over everything up to the sync. The write that sent it goes
        // back to its savepoint, which stands still, and runs again after a conflict or fails alone; the writes after
        // it run again. Gives false when the failure was not a write's, and so ends the batch.
        // Each write fails at most once for good and meets a conflict at most Attempts times; past that the batch is
        // going round (a savepoint that itself fails), and ends.
        std::size_t recoveries = 0;
        bool deadlocked = false;
        const auto recover = [&](std::size_t running) {
            transaction.Sync();
            const PipelinedTransaction::Failure failure = *transaction.Failed();
            if (failure.owner == OfTheBatch || transaction.Cut() || ++recoveries > count * (Attempts + 1))
                return false;
            if (rollBackDeadlocks && failure.state == "40P01") {
                deadlocked = true;
                return false;
            }
            const std::size_t failed = failure.owner;
            transaction.ClearFailure();
            transaction.DropAppendedFrom(starts[failed]);
            transaction.DropCountedFrom(counts[failed]);
            transaction.SetOwner(failed);
            transaction.Control("ROLLBACK TO SAVEPOINT one");
            index = failed;
            if (IsConflict(failure.state) && ++conflicts[failed] < Attempts) {
                standing = true;
                return true;
            }
            Waiting& waiting = *batch[failed];
            if (IsConflict(failure.state))
                waiting.status = Error{"The database met conflicting writers " + std::to_string(Attempts) + " times"};
            else if (failed != running || waiting.status)
                waiting.status = Error{"A statement failed: " + failure.message};
            transaction.Control("RELEASE SAVEPOINT one");
            ends[failed] = starts[failed];
            index = failed + 1;
            standing = false;
            return true;
        };
        const auto abandon = [&](bool committing) {
            const PipelinedTransaction::Failure failure = *transaction.Failed();
            if (transaction.Cut()) {
                failAll(committing ? "Cannot commit: " + failure.message : "Cannot reach the database");
                return committing ? Outcome::Done : Outcome::Cut;
            }
            transaction.ClearFailure();
            transaction.SetOwner(OfTheBatch);
            transaction.Control("ROLLBACK");
            transaction.Sync();
            if (deadlocked && !transaction.Failed())
                return Outcome::Deadlocked;
            if (failure.state == FencedState) {
                failAll(FencedMessage(fencing.Lease().value_or(std::pair{std::string(), 0}).first));
                fencing.Fenced();
                return Outcome::Done;
            }
            failAll(committing ? "Cannot commit: " + failure.message : failure.message);
            return Outcome::Done;
        };

        transaction.SetOwner(OfTheBatch);
        transaction.Control("BEGIN ISOLATION LEVEL READ COMMITTED");
        // First, and unread: it fails the batch, so that nothing after it runs, when the lease is no longer this
        // instance's.
        if (const auto lease = fencing.Lease())
            static_cast<void>(transaction.Send(FailUnlessLeaseHolds, {lease->first, lease->second}));
        std::optional<std::size_t> head;
        for (;;) {
            while (index < count) {
                Waiting& waiting = *batch[index];
                transaction.SetOwner(index);
                if (standing && conflicts[index] > 0) {
                    // Apart again, so that the writers that met do not meet once more.
                    const int attempt = std::min(conflicts[index], 5);
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % (200 << attempt)));
                }
                if (!standing)
                    transaction.Control("SAVEPOINT one");
                standing = true;
                starts[index] = transaction.Appended().size();
                counts[index] = transaction.CountedSize();
                waiting.status = (*waiting.work)(transaction);
                if (transaction.Failed()) {
                    if (!recover(index))
                        return abandon(false);
                    continue;
                }
                if (!waiting.status) {
                    transaction.DropAppendedFrom(starts[index]);
                    transaction.DropCountedFrom(counts[index]);
                    transaction.Control("ROLLBACK TO SAVEPOINT one");
                }
                transaction.Control("RELEASE SAVEPOINT one");
                standing = false;
                ends[index] = transaction.Appended().size();
                ++index;
            }
            transaction.SetOwner(OfTheBatch);
            // The shared counts after every write, and the change table's head after them, last of all.
            transaction.SendCounts();
            head.reset();
            if (!transaction.Appended().empty()) {
                const ChangeStatements statements = StatementsToAppend(transaction.Appended());
                head = transaction.Later(statements.head, statements.headValues);
                (void)transaction.Send(statements.insert, statements.insertValues);
            }
            transaction.Control("COMMIT");
            transaction.Sync();
            if (!transaction.Failed())
                break;
            // A write's statement that failed after its work returned: the commit was passed over with the rest. A
            // statement before the commit that was answered with a failure (the connection ended by the database, say)
            // kept the commit from running too; only a connection gone without an answer leaves the commit unknown.
            if (!recover(count))
                return abandon(!transaction.Failed()->answered);
        }
        const Result<std::int64_t> first =
            head ? FirstAppended(transaction.Kept(*head), transaction.Appended().size()) : Result<std::int64_t>(0);
        for (std::size_t write = 0; write < count; ++write) {
            batch[write]->lastChange =
                first && ends[write] > starts[write] ? *first + static_cast<std::int64_t>(ends[write]) - 1 : 0;
        }
        return Outcome::Done;
    }

    Result<Connection> Open() const
    {
        const char* keys[] = {"dbname", "connect_timeout", "application_name", nullptr};
        const char* values[] = {address.c_str(), "10", name.c_str(), nullptr};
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

    /// A connection of the pool, in pipeline mode, with the statements prepared on it.
    struct Pooled {
        Connection connection{nullptr, FinishConnection};
        Prepared prepared;
        /// The answers to the end of the last read on it, still to be read (PipelinedTransaction::Expect).
        std::vector<bool> owed;
    };

    Result<Pooled> Take()
    {
        const auto asked = std::chrono::steady_clock::now();
        std::unique_lock lock(mutex);
        const bool came = freed.wait_for(lock, WaitForConnection, [&] { return !idle.empty() || open < poolSize; });
        if (connectionWaits)
            connectionWaits(std::chrono::steady_clock::now() - asked);
        if (!came)
            return Error{"The database is busy: no connection came free"};
        // The one given back longest ago, whose last read's end has most likely been answered already.
        if (!idle.empty()) {
            Pooled pooled = std::move(idle.front());
            idle.pop_front();
            return pooled;
        }
        ++open;
        lock.unlock();
        Result<Connection> connection = Open();
        if (connection && !Pq().PQenterPipelineMode(connection->get()))
            connection = Error{"Cannot reach the database: the connection takes no pipeline"};
        if (!connection) {
            lock.lock();
            --open;
            freed.notify_one();
            return Error{connection.Message()};
        }
        return Pooled{.connection = *std::move(connection)};
    }

    /// Back into the pool, or closed when it is broken, so that the next transaction opens a fresh one.
    void Give(Pooled pooled)
    {
        // One whose last read's end is still unanswered has ended its transaction all the same.
        PGconn* connection = pooled.connection.get();
        const bool healthy = Pq().PQstatus(connection) == CONNECTION_OK &&
                             (!pooled.owed.empty() || Pq().PQtransactionStatus(connection) == PQTRANS_IDLE);
        if (!healthy)
            pooled = {};
        const std::scoped_lock lock(mutex);
        if (healthy)
            idle.push_back(std::move(pooled));
        else
            --open;
        freed.notify_one();
    }

    /// What a transaction of the pool is for.
    enum class Use {
        /// A consistent view: its end goes out unanswered, since a read has nothing to commit.
        Read,
        /// One statement, with no transaction around it.
        Single,
        /// A job that writes: its commit is waited for.
        Job,
    };

    /// `more`, when given, is set when a statement alone ran a second.
    Status Transact(const char* begin, const Work& work, Use use, bool* more = nullptr)
    {
        // A transaction here mostly waits on the database, for a connection and then for each answer: the worker's
        // place goes to the requests queued behind it meanwhile, as it does while a write waits for its commit.
        const WorkPool::Blocking blocking;
        thread_local std::minstd_rand random{std::random_device{}()};
        Status last;
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            if (attempt > 0) {
                // Apart again, so that the writers that met do not meet once more.
                const int most = std::min(2 << std::min(attempt, 6), 100);
                std::this_thread::sleep_for(std::chrono::milliseconds(random() % most));
            }
            Result<Pooled> taken = Take();
            if (!taken)
                return Error{taken.Message()};
            Pooled pooled = *std::move(taken);
            bool again = false;
            last = Once(pooled, begin, work, use, again, more);
            Give(std::move(pooled));
            if (!again)
                return last;
        }
        return Error{"The database met conflicting writers " + std::to_string(Attempts) + " times: " + last.Message()};
    }

    /// `again` is set when the work may run once more: after a conflict, or on a connection found cut (the database
    /// restarted while it waited in the pool), where a read may always run again and a job only when nothing of it
    /// was answered.
    static Status Once(Pooled& pooled, const char* begin, const Work& work, Use use, bool& again, bool* more)
    {
        PGconn* connection = pooled.connection.get();
        PipelinedTransaction transaction(connection, pooled.prepared,
                                         use == Use::Single ? PipelinedTransaction::Mode::Single
                                                            : PipelinedTransaction::Mode::Pooled);
        transaction.Expect(pooled.owed);
        pooled.owed.clear();
        // Sent with the first statement.
        if (begin)
            transaction.Control(begin);
        Status done = work(transaction);
        if (more)
            *more = transaction.RanAnother();
        // A job's changes go to the change table in its own transaction, last, as a batch's do, and out with its
        // commit, so that the head's row lock is never held while the database waits for this instance.
        const bool appends = done && !transaction.Failed() && !transaction.Appended().empty();
        const auto cut = [&] { return transaction.Cut() && (use != Use::Job || !transaction.Answered()); };
        if (const std::optional<PipelinedTransaction::Failure>& failed = transaction.Failed()) {
            const std::string state = failed->state;
            again = IsConflict(state) || cut();
            pooled.owed = transaction.EndUnread(begin ? "ROLLBACK" : nullptr);
            if (done)
                return Error{"A failed statement was passed over (" + state + ")"};
            return done;
        }
        if (!done || use != Use::Job) {
            again = cut();
            pooled.owed = transaction.EndUnread(!begin ? nullptr : done ? "COMMIT" : "ROLLBACK");
            return done;
        }
        if (appends) {
            const ChangeStatements statements = StatementsToAppend(transaction.Appended());
            static_cast<void>(transaction.Later(statements.head, statements.headValues));
            static_cast<void>(transaction.Later(statements.insert, statements.insertValues));
        }
        transaction.Control("COMMIT");
        transaction.Sync();
        if (const std::optional<PipelinedTransaction::Failure>& failed = transaction.Failed()) {
            again = IsConflict(failed->state);
            return Error{"Cannot commit: " + failed->message};
        }
        return done;
    }

    const std::string address;
    /// What each connection is named in the database (its application_name).
    const std::string name;
    const std::size_t poolSize;
    ConnectionObserver connectionWaits;
    Fencing fencing;

    /// The committer's alone.
    Connection writer{nullptr, FinishConnection};
    Prepared prepared;
    Committer committer{[this](const Committer::Batch& batch) { CommitBatch(batch); }};

    std::mutex mutex;
    std::condition_variable freed;
    std::deque<Pooled> idle;
    std::size_t open = 0;
};

} // namespace

Result<std::unique_ptr<Database>> OpenPostgres(const std::string& address, std::size_t connections, std::string name)
{
    if (!Pq().failure.empty())
        return Error{Pq().failure};
    auto database =
        std::make_unique<PostgresDatabase>(address, connections > 0 ? connections : DefaultPostgresConnections,
                                           name.empty() ? "quorvel-server" : std::move(name));
    if (Status reached = database->Check(); !reached)
        return Error{reached.Message()};
    return std::unique_ptr<Database>(std::move(database));
}

} // namespace quorvel::server::db
