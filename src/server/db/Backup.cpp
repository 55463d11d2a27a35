#include "server/db/Backup.h"

#include "server/db/Migrations.h"
#include "server/db/Sqlite.h"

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

Status Restore(Database& into, const std::filesystem::path& fromFile)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(fromFile, error))
        return Error{"There is no backup file " + fromFile.string()};
    // Migrating a backup would change it: a copy is migrated instead.
    const std::filesystem::path copy = fromFile.string() + ".restoring";
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(copy.string() + suffix, error);
    Status done;
    {
        Result<std::unique_ptr<Database>> source = OpenSqlite(fromFile);
        done = source ? (*source)->Backup(copy.string()) : Status(Error{source.Message()});
    }
    if (done) {
        Result<std::unique_ptr<Database>> opened = OpenSqlite(copy);
        if (!opened)
            return Error{opened.Message()};
        const std::unique_ptr<Database> backup = *std::move(opened);
        const Result<int> schema = SchemaOf(*backup);
        if (!schema || *schema == 0)
            done = Error{"The file " + fromFile.string() + " is not a backup of a world"};
        else
            done = Migrate(*backup);
        if (done)
            done = Migrate(into);
        if (done) {
            Result<std::vector<Table>> tables = Layout(*backup);
            done = tables ? Copy(*backup, into, *std::move(tables)) : Status(Error{tables.Message()});
        }
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(copy.string() + suffix, error);
    return done;
}

} // namespace quorvel::server::db
