/*
 * Tests a realtime database that serves word meanings from an SQLite file under dict/ and finds
 * null elsewhere. Read starts a ReadOnce, checks that nothing was answered at once, and steps one
 * frame to get the answer. The file is written by WriteMeanings, so a test can also read before it
 * exists.
 */
#include "platform/local/LocalRealtimeDatabase.h"

#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "support/EngineTest.h"

#include <sqlite3.h>

namespace quorvel {
namespace {

class LocalRealtimeDatabaseTest : public EngineTest {
protected:
    void WriteMeanings()
    {
        sqlite3* connection = nullptr;
        sqlite3_open(file.c_str(), &connection);
        // The rows go in out of order, so the answer shows that they are sorted by position.
        EXPECT_EQ(sqlite3_exec(connection,
                               "CREATE TABLE meanings(word TEXT, position INTEGER, text TEXT);"
                               "INSERT INTO meanings VALUES ('cat', 2, '2.a whip'), ('cat', 1, '1.a pet')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(connection);
    }

    std::string Read(const std::string& path)
    {
        std::string answer;
        database.ReadOnce(owner, path, [&](const Result<Json>& node) { answer = node ? node->Dump() : "failed"; });
        EXPECT_EQ(answer, "") << "The answer must wait for a later frame";
        Step();
        return answer;
    }

    // Must stay above the database, which is built from this path.
    std::filesystem::path file = folder.Path() / "meanings.sqlite";
    LocalRealtimeDatabase database{file};
};

TEST_F(LocalRealtimeDatabaseTest, ServesTheMeaningsOfExactlyThatWord)
{
    WriteMeanings();
    EXPECT_EQ(Read("dict/cat"), R"(["1.a pet","2.a whip"])");
    // Pasted into the SQL text, the third path would match every row.
    for (const char* path : {"dict/dog", "dict/", "dict/' OR ''='", "teams/cat"})
        EXPECT_EQ(Read(path), "null") << path;
}

TEST_F(LocalRealtimeDatabaseTest, FailsWithoutItsFileOrTheNetworkAndRecovers)
{
    EXPECT_EQ(Read("dict/dog"), "failed");
    WriteMeanings();
    EXPECT_EQ(Read("dict/dog"), "null");
    Platform().reachability = std::make_shared<LocalReachability>(false);
    EXPECT_EQ(Read("dict/cat"), "failed");
}

TEST_F(LocalRealtimeDatabaseTest, NeverAnswersAnOwnerThatIsGone)
{
    // The temporary owner is gone at the end of this statement, before Step could deliver an
    // answer.
    database.ReadOnce(Lifetime(), "dict/cat", [](const Result<Json>&) { ADD_FAILURE(); });
    Step();
}

} // namespace
} // namespace quorvel
