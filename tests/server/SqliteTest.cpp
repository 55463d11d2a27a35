#include "server/db/Sql.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace quorvel::server::db {
namespace {

/// The statement's outcome, without its rows.
Status Ran(const Result<Rows>& rows)
{
    if (!rows)
        return Error{rows.Message()};
    return {};
}

// The write-ahead log is copied back into the file beside the writes, not by them: the file fills while they go on,
// the log stays bounded, and what was written is all there when the file is opened again.
TEST(SqliteTest, TheLogIsCopiedBackBesideTheWritesAndNothingIsLost)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "world.sqlite3";
    constexpr int Writes = 200;
    const std::string text(32 * 1024, 'x');
    {
        Result<std::unique_ptr<Database>> opened = Open("sqlite:" + file.string());
        ASSERT_TRUE(opened) << opened.Message();
        Database& database = **opened;
        ASSERT_TRUE(database.Write([](Transaction& transaction) -> Status {
            return Ran(transaction.Run("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)", {}));
        }));
        // Over 6 MB, in as many commits as a busy server makes.
        for (int write = 0; write < Writes; ++write) {
            ASSERT_TRUE(database.Write([&](Transaction& transaction) -> Status {
                return Ran(transaction.Run("INSERT INTO notes (id, text) VALUES (?, ?)",
                                           {std::int64_t(write), text + std::to_string(write)}));
            }));
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::filesystem::file_size(file) < Writes * text.size() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_GE(std::filesystem::file_size(file), Writes * text.size());
    }
    Result<std::unique_ptr<Database>> again = Open("sqlite:" + file.string());
    ASSERT_TRUE(again) << again.Message();
    std::int64_t count = 0;
    std::int64_t last = -1;
    ASSERT_TRUE((*again)->Read([&](Transaction& transaction) -> Status {
        const Result<Rows> rows = transaction.Run("SELECT count(*), max(id) FROM notes", {});
        if (!rows)
            return Error{rows.Message()};
        count = std::get<std::int64_t>(rows->at(0).columns.at(0));
        last = std::get<std::int64_t>(rows->at(0).columns.at(1));
        return {};
    }));
    EXPECT_EQ(count, Writes);
    EXPECT_EQ(last, Writes - 1);
}

// Under writes that never pause, with reads beside them, the log is still copied back wholly from time to time, so
// that it starts again from its beginning: its file, which never shrinks while the database is open, ends no longer
// than twice its bound of 16,000 pages of 4 KiB, although over three times as much was written through it.
TEST(SqliteTest, TheLogStartsAgainUnderWritesThatNeverPause)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "world.sqlite3";
    constexpr int Writers = 16;
    constexpr int WritesEach = 800;
    constexpr int RowsEach = 4;
    // A page each.
    const std::string text(3000, 'x');
    {
        Result<std::unique_ptr<Database>> opened = Open("sqlite:" + file.string());
        ASSERT_TRUE(opened) << opened.Message();
        Database& database = **opened;
        ASSERT_TRUE(database.Write([](Transaction& transaction) -> Status {
            return Ran(transaction.Run("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)", {}));
        }));
        std::atomic<bool> writing{true};
        std::atomic<int> failures{0};
        std::thread reader([&] {
            while (writing) {
                // Short, as a request's are.
                const Status read = database.Read([](Transaction& transaction) -> Status {
                    return Ran(transaction.Run("SELECT text FROM notes WHERE id = ?", {std::int64_t(7)}));
                });
                if (!read)
                    ++failures;
            }
        });
        std::vector<std::thread> writers;
        for (int writer = 0; writer < Writers; ++writer) {
            writers.emplace_back([&, writer] {
                for (int write = 0; write < WritesEach; ++write) {
                    const Status written = database.Write([&](Transaction& transaction) -> Status {
                        for (int row = 0; row < RowsEach; ++row) {
                            const std::int64_t id = (std::int64_t(writer) * WritesEach + write) * RowsEach + row;
                            if (Status ran =
                                    Ran(transaction.Run("INSERT INTO notes (id, text) VALUES (?, ?)", {id, text}));
                                !ran)
                                return ran;
                        }
                        return {};
                    });
                    if (!written)
                        ++failures;
                }
            });
        }
        for (std::thread& writer : writers)
            writer.join();
        writing = false;
        reader.join();
        EXPECT_EQ(failures, 0);
        const std::filesystem::path log = file.string() + "-wal";
        ASSERT_TRUE(std::filesystem::exists(log));
        // Written through it: about 51,000 pages.
        EXPECT_LT(std::filesystem::file_size(log), 2 * 16'000u * (4096 + 24));
    }
    Result<std::unique_ptr<Database>> again = Open("sqlite:" + file.string());
    ASSERT_TRUE(again) << again.Message();
    std::int64_t count = 0;
    ASSERT_TRUE((*again)->Read([&](Transaction& transaction) -> Status {
        const Result<Rows> rows = transaction.Run("SELECT count(*) FROM notes", {});
        if (!rows)
            return Error{rows.Message()};
        count = std::get<std::int64_t>(rows->at(0).columns.at(0));
        return {};
    }));
    EXPECT_EQ(count, std::int64_t(Writers) * WritesEach * RowsEach);
}

// A statement that changes the schema runs once, in a migration: the connection does not keep it prepared, as it keeps
// the statements that a server runs again and again. It still runs as often as it is asked, after a failure too.
TEST(SqliteTest, StatementsThatChangeTheSchemaAreNotKept)
{
    TempFolder folder;
    Result<std::unique_ptr<Database>> opened = Open("sqlite:" + (folder.Path() / "world.sqlite3").string());
    ASSERT_TRUE(opened) << opened.Message();
    Database& database = **opened;
    constexpr int Statements = 80;
    // What SQLite holds after running that many statements of one kind, each with a text of its own, in one write.
    const auto heldAfter = [&](const std::vector<std::string>& statements) {
        const sqlite3_int64 before = sqlite3_memory_used();
        EXPECT_TRUE(database.Write([&](Transaction& transaction) -> Status {
            for (int each = 0; each < Statements; ++each) {
                for (const std::string& statement : statements) {
                    if (Status ran = Ran(transaction.Run(statement + " -- " + std::to_string(each), {})); !ran)
                        return ran;
                }
            }
            return {};
        }));
        return sqlite3_memory_used() - before;
    };
    ASSERT_TRUE(database.Write([](Transaction& transaction) -> Status {
        return Ran(transaction.Run("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)", {}));
    }));
    const sqlite3_int64 reads = heldAfter({"SELECT id, text FROM notes WHERE id > 3 ORDER BY text"});
    const sqlite3_int64 changes = heldAfter({"CREATE TABLE scratch (id INTEGER PRIMARY KEY, text TEXT UNIQUE)",
                                             "CREATE INDEX scratch_text ON scratch (id, text)", "DROP TABLE scratch"});
    EXPECT_GT(reads, 0);
    EXPECT_LT(changes, reads / 4) << "reads kept " << reads << " bytes, changes of the schema " << changes;

    // The same statement again, once it has failed and once it has run.
    ASSERT_TRUE(database.Write([](Transaction& transaction) -> Status {
        EXPECT_FALSE(transaction.Run("CREATE TABLE notes (id INTEGER PRIMARY KEY)", {}));
        if (Status ran = Ran(transaction.Run("DROP TABLE notes", {})); !ran)
            return ran;
        if (Status ran = Ran(transaction.Run("CREATE TABLE notes (id INTEGER PRIMARY KEY)", {})); !ran)
            return ran;
        return Ran(transaction.Run("INSERT INTO notes (id) VALUES (1)", {}));
    }));
    ASSERT_TRUE(database.Write([](Transaction& transaction) -> Status {
        EXPECT_FALSE(transaction.Run("CREATE TABLE notes (id INTEGER PRIMARY KEY)", {}));
        return Ran(transaction.Run("DROP TABLE notes", {}));
    }));
}

} // namespace
} // namespace quorvel::server::db
