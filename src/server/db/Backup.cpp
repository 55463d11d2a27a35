#include "server/db/Backup.h"

#include "server/db/Leases.h"
#include "server/db/Migrations.h"
#include "server/db/Sqlite.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace quorvel::server::db {
namespace {

struct Table {
    std::string name;
    std::vector<std::string> columns;
    Rows rows;
};

std::string Quoted(std::string_view name)
{
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

/// The tables of a database of the SQLite kind, in the order they were made, which is the order their references
/// allow; the schema's own version is each database's own.
Result<std::vector<Table>> TablesOf(Transaction& transaction)
{
    const Result<Rows> names = transaction.Run("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                               "LIKE 'sqlite%' AND name <> 'schema_version' ORDER BY rowid");
    if (!names)
        return Error{names.Message()};
    std::vector<Table> tables;
    for (const Row& name : *names) {
        Table& table = tables.emplace_back();
        table.name = name.Text(0);
        const Result<Rows> columns =
            transaction.Run("SELECT name FROM pragma_table_info(?) ORDER BY cid", {table.name});
        if (!columns)
            return Error{columns.Message()};
        for (const Row& column : *columns)
            table.columns.push_back(column.Text(0));
    }
    return tables;
}

std::string ColumnList(const Table& table)
{
    std::string list;
    for (const std::string& column : table.columns)
        list += (list.empty() ? "" : ", ") + Quoted(column);
    return list;
}

Status ReadRows(Transaction& transaction, std::vector<Table>& tables)
{
    for (Table& table : tables) {
        Result<Rows> rows = transaction.Run("SELECT " + ColumnList(table) + " FROM " + Quoted(table.name), {});
        if (!rows)
            return Error{rows.Message()};
        table.rows = std::move(*rows);
    }
    return {};
}

/// Empties every table, last made first, then fills them in the order they were made.
Status WriteRows(Transaction& transaction, const std::vector<Table>& tables)
{
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
        if (Result<Rows> emptied = transaction.Run("DELETE FROM " + Quoted(table->name), {}); !emptied)
            return Error{emptied.Message()};
    }
    for (const Table& table : tables) {
        std::string marks;
        for (std::size_t column = 0; column < table.columns.size(); ++column)
            marks += column == 0 ? "?" : ", ?";
        const std::string insert =
            "INSERT INTO " + Quoted(table.name) + " (" + ColumnList(table) + ") VALUES (" + marks + ")";
        for (const Row& row : table.rows) {
            if (Result<Rows> added = transaction.Run(insert, row.columns); !added)
                return Error{"Cannot copy into " + table.name + ": " + added.Message()};
        }
    }
    return {};
}

/// The tables, as a SQLite database at the program's schema has them.
Result<std::vector<Table>> Layout(Database& sqlite)
{
    std::vector<Table> tables;
    const Status read = sqlite.Read([&](Transaction& transaction) -> Status {
        Result<std::vector<Table>> found = TablesOf(transaction);
        if (!found)
            return Error{found.Message()};
        tables = std::move(*found);
        return {};
    });
    return read ? Result<std::vector<Table>>(std::move(tables)) : Error{read.Message()};
}

Status Copy(Database& from, Database& into, std::vector<Table> tables)
{
    if (Status read = from.Read([&](Transaction& transaction) { return ReadRows(transaction, tables); }); !read)
        return Error{"Cannot read the world: " + read.Message()};
    return into.Write([&](Transaction& transaction) { return WriteRows(transaction, tables); });
}

Result<std::int64_t> EpochOf(Transaction& transaction)
{
    const Result<std::optional<Row>> world =
        transaction.RunOne("SELECT CAST(value AS BIGINT) FROM world WHERE key = 'epoch'");
    if (!world)
        return Error{world.Message()};
    return *world ? (*world)->Int(0) : 0;
}

/// Replaces the world with the backup's tables, in one transaction that first finds no instance serving it. The leases
/// are the instances', not the world's: those there stay, fenced, and the world's epoch goes past both worlds', so
/// that an instance that wakes after the restore writes nothing until it starts again.
Status Copy(Database& from, Database& into, std::vector<Table> tables, std::int64_t now)
{
    std::erase_if(tables, [](const Table& table) { return table.name == "leases"; });
    if (Status read = from.Read([&](Transaction& transaction) { return ReadRows(transaction, tables); }); !read)
        return Error{"Cannot read the world: " + read.Message()};
    return into.Write([&](Transaction& transaction) -> Status {
        const Result<std::vector<Lease>> live = LiveInstances(transaction, now);
        if (!live)
            return Error{live.Message()};
        if (!live->empty())
            return Error{std::to_string(live->size()) + " live instance(s) serve this world, the first " +
                         live->front().instance +
                         (live->front().address.empty() ? "" : " at " + live->front().address) +
                         ": stop them before restoring"};
        // First, so that the writes that passed their leases' checks are in before the world is replaced.
        if (Result<Rows> fenced = transaction.Run("UPDATE leases SET epoch = 0"); !fenced)
            return Error{fenced.Message()};
        const Result<std::int64_t> before = EpochOf(transaction);
        if (!before)
            return Error{before.Message()};
        if (Status written = WriteRows(transaction, tables); !written)
            return written;
        const Result<std::int64_t> restored = EpochOf(transaction);
        if (!restored)
            return Error{restored.Message()};
        const Result<Rows> raised = transaction.Run(
            "INSERT INTO world (key, value) VALUES ('epoch', ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
            {std::to_string(std::max(*before, *restored) + 1)});
        return raised ? Status{} : Error{raised.Message()};
    });
}

/// A folder of the restore's own, which only its user reads.
Result<std::filesystem::path> ScratchFolder()
{
    std::error_code error;
    const std::filesystem::path under = std::filesystem::temp_directory_path(error);
    if (error)
        return Error{"There is no folder for temporary files: " + error.message()};
    std::string name = (under / "quorvel-restore.XXXXXX").string();
    if (!mkdtemp(name.data()))
        return Error{"Cannot make a folder in " + under.string() + ": " + std::strerror(errno)};
    return std::filesystem::path(name);
}

/// The file's bytes into a new file of the owner's alone; the file is opened for reading only.
Status CopyBytes(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return Error{"Cannot read " + from.string() + ": " + std::strerror(errno)};
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int failed = errno;
        close(in);
        return Error{"Cannot make " + to.string() + ": " + std::strerror(failed)};
    }
    std::array<char, 1 << 16> buffer{};
    Status copied;
    for (;;) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            copied = Error{"Cannot read " + from.string() + ": " + std::strerror(errno)};
            break;
        }
        if (got == 0)
            break;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = write(out, buffer.data() + written, static_cast<std::size_t>(got - written));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0) {
                copied = Error{"Cannot write " + to.string() + ": " + std::strerror(errno)};
                break;
            }
            written += put;
        }
        if (!copied)
            break;
    }
    close(in);
    if (close(out) != 0 && copied)
        copied = Error{"Cannot write " + to.string() + ": " + std::strerror(errno)};
    return copied;
}

/// The schema of both ends must be the program's.
Status SameSchema(Database& database, std::string_view which)
{
    const Result<int> schema = SchemaOf(database);
    if (!schema)
        return Error{schema.Message()};
    if (*schema != LatestSchema())
        return Error{std::string(which) + " has schema " + std::to_string(*schema) + ", not " +
                     std::to_string(LatestSchema()) + ": migrate it first"};
    return {};
}

} // namespace

Status BackupToSqlite(Database& from, const std::filesystem::path& toFile)
{
    if (Status ready = SameSchema(from, "The database"); !ready)
        return ready;
    std::error_code error;
    if (std::filesystem::exists(toFile, error))
        return Error{"The backup file " + toFile.string() + " is there already"};
    Status copied;
    {
        Result<std::unique_ptr<Database>> opened = OpenSqlite(toFile);
        if (!opened)
            return Error{opened.Message()};
        const std::unique_ptr<Database> target = *std::move(opened);
        copied = Migrate(*target);
        if (copied) {
            Result<std::vector<Table>> tables = Layout(*target);
            copied = tables ? Copy(from, *target, *std::move(tables)) : Status(Error{tables.Message()});
        }
    }
    if (!copied) {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(toFile.string() + suffix, error);
    }
    return copied;
}

Status Restore(Database& into, const std::filesystem::path& fromFile, std::int64_t now)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(fromFile, error))
        return Error{"There is no backup file " + fromFile.string()};
    // The backup is only read: it is copied, as bytes, into a folder of the restore's own, and the copy is opened and
    // brought up to date. Opened as a world, the file itself would be made owner-only and put in write-ahead mode,
    // and migrated when its schema is older.
    Result<std::filesystem::path> folder = ScratchFolder();
    if (!folder)
        return Error{folder.Message()};
    const std::filesystem::path copy = *folder / "backup.sqlite3";
    Status done = CopyBytes(fromFile, copy);
    // A log left beside a backup whose writer stopped holds commits that its file does not.
    if (done && std::filesystem::exists(fromFile.string() + "-wal", error))
        done = CopyBytes(fromFile.string() + "-wal", copy.string() + "-wal");
    if (done) {
        Result<std::unique_ptr<Database>> opened = OpenSqlite(copy);
        if (!opened) {
            done = Error{"The file " + fromFile.string() + " is not a database of the kind that backup makes"};
        } else {
            const std::unique_ptr<Database> backup = *std::move(opened);
            const Result<int> schema = SchemaOf(*backup);
            if (!schema || *schema == 0)
                done = Error{"The file " + fromFile.string() + " is not a backup of a world"};
            else
                done = Migrate(*backup);
            // The world's schema is made as serve makes it, so that a new database takes a restore.
            if (done)
                done = Migrate(into);
            // A frozen instance, whose lease lapsed, may hold row locks that the copy would wait for.
            if (done)
                done = EndLapsedSessions(into, now, {});
            if (done) {
                Result<std::vector<Table>> tables = Layout(*backup);
                done = tables ? Copy(*backup, into, *std::move(tables), now) : Status(Error{tables.Message()});
            }
        }
    }
    std::filesystem::remove_all(*folder, error);
    return done;
}

} // namespace quorvel::server::db
