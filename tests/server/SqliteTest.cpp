#include "server/db/Sql.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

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

} // namespace
} // namespace quorvel::server::db
