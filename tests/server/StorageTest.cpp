/*
 * Runs the storage layer through one set of tests on SQLite and on PostgreSQL, partly through a
 * client's calls to a running server and partly by works given directly to a database. The
 * concurrent tests start their threads behind a flag, or queue them behind a write that holds the
 * committer, so that the works meet in one batch. Tests of several instances open a second
 * database object on the same address. A work can run more than once, so what it records outside
 * its transaction either counts the runs or is overwritten by the last one.
 */
#include "server/Context.h"
#include "server/Outcome.h"
#include "server/ServerFixture.h"
#include "server/WorkPool.h"
#include "server/db/Accounts.h"
#include "server/db/Analytics.h"
#include "server/db/Backup.h"
#include "server/db/Changes.h"
#include "server/db/Events.h"
#include "server/db/Migrations.h"
#include "server/db/PlayerData.h"
#include "server/db/Tree.h"
#include "wire/Accounts.h"
#include "wire/PlayerData.h"

#include <algorithm>
#include <future>
#include <set>
#include <thread>

namespace quorvel::server {
namespace {

using StorageTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(StorageTest);

// One value is written before the backup and overwritten after it, so the restored world must show
// the earlier one. The server is then started on the restored database, and most checks go through
// ordinary calls.
TEST_P(StorageTest, ABackupTakenWhileServingRestoresTheSameWorld)
{
    const std::string device = "00112233445566778899aabbccddeeff";
    auto client = Connect();
    const std::string player = client->LoginWithDevice(device);
    // The write id \"first\" is used again after the restore, to see whether the record of applied
    // writes came along.
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"GameClassic", R"({"level": 12})"}}}, "first"));
    ASSERT_TRUE(client->Call(wire::UpdateStatistics{.Statistics = {{"Tournament", 40}}}));
    // The value holds a two-byte UTF-8 character and double quotes, which would come back changed
    // if the backup encoded or escaped them wrongly.
    ASSERT_TRUE(server->GetContext().database->Write([](db::Transaction& transaction) {
        return db::WriteShared(transaction, db::Shared::TitleData, "Shop", "caf\xc3\xa9 \"1\"", true);
    }));
    const std::filesystem::path file = folder.Path() / "world.backup";
    ASSERT_TRUE(server->GetContext().database->Backup(file.string()));
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"GameClassic", "later"}}}));
    client.reset();

    const std::string restored = FreshDatabase("restored");
    {
        Result<std::unique_ptr<db::Database>> target = db::Open(restored);
        ASSERT_TRUE(target) << target.Message();
        // The tables have to exist before the stray value below can be written.
        ASSERT_TRUE(db::Migrate(**target));
        // What is there already goes: the world is the backup's alone.
        ASSERT_TRUE((*target)->Write([](db::Transaction& transaction) {
            return db::WriteShared(transaction, db::Shared::RemoteValues, "Stray", "1", true);
        }));
        const Status done = db::Restore(**target, file, RealNow());
        ASSERT_TRUE(done) << done.Message();
    }
    StartServer({.database = restored});
    client = Connect();
    // With CreateAccount false, the login is meant to succeed only for a device already known, so
    // the same player id shows that the binding was restored.
    const auto again = client->Call(wire::LoginWithDevice{.DeviceId = device, .CreateAccount = false});
    ASSERT_TRUE(again) << again.fault->Message;
    EXPECT_EQ(again->PlayerId, player);
    EXPECT_EQ(client->Call(wire::GetUserData{.Keys = {"GameClassic"}})->Data.at("GameClassic"), R"({"level": 12})");
    EXPECT_EQ(client->Call(wire::GetTitleData{.Keys = {"Shop"}})->Data.at("Shop"), "caf\xc3\xa9 \"1\"");
    // The write ids came too: the write sent again is not applied again.
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"GameClassic", "again"}}}, "first"));
    // The repeated call was answered as a success, yet the value is still the one from the backup
    // and not \"again\".
    EXPECT_EQ(client->Call(wire::GetUserData{.Keys = {"GameClassic"}})->Data.at("GameClassic"), R"({"level": 12})");
    std::optional<std::int64_t> brilliance;
    db::TextMap stray;
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        brilliance = *db::ReadStatistic(transaction, player, "Tournament", "");
        stray = *db::ReadShared(transaction, db::Shared::RemoteValues, {"Stray"});
        return {};
    }));
    EXPECT_EQ(brilliance, 40);
    EXPECT_TRUE(stray.empty());
    EXPECT_FALSE(db::Restore(*server->GetContext().database, folder.Path() / "missing", RealNow()));
}

// Eight clients make 25 calls each, so 200 writes must be acknowledged, and the change table must
// hold 200 statistic changes.
TEST_P(StorageTest, WritersAtOnceAreAllAppliedAndTheirChangesKeepCommitOrder)
{
    constexpr int Clients = 8;
    constexpr int Writes = 25;
    std::vector<std::thread> threads;
    std::atomic<int> acknowledged{0};
    for (int number = 0; number < Clients; ++number) {
        threads.emplace_back([&, number] {
            // Each from an address of its own, as the logins from one are limited.
            const auto client = Connect("10.0.0." + std::to_string(number + 1));
            client->LoginWithDevice();
            for (int write = 0; write < Writes; ++write) {
                if (client->Call(wire::UpdateStatistics{.Statistics = {{"WorldWide", write}}}))
                    ++acknowledged;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(acknowledged, Clients * Writes);
    std::vector<db::Change> changes;
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        // The limit is far above the 200 changes made here, so that the list is not cut short.
        changes = *db::ChangesAfter(transaction, 0, 10'000);
        return {};
    }));
    int posted = 0;
    for (std::size_t index = 0; index < changes.size(); ++index) {
        // Numbers start at 1 and follow each other: the change at index 0 has seq 1, the one at
        // index 199 has seq 200. A number used up by a write that was taken back would show as a
        // gap.
        EXPECT_EQ(changes[index].seq, static_cast<std::int64_t>(index + 1)) << "the change table has a gap";
        // Changes of other kinds may stand in the table too, so only those of this kind are
        // counted; the comparison adds 1 or 0.
        posted += changes[index].kind == "statistic";
    }
    EXPECT_EQ(posted, Clients * Writes);
}

/// Writers at once, so that they share batches, each adding one to a count and appending a change. Those of the second
/// kind fail after their work; on PostgreSQL those of the third and fourth meet a serialization failure or a deadlock
/// on their first attempt, which runs the write again in its savepoint or the whole batch again. With `sent`, what
/// fails is a statement sent without waiting for its answer, so that the failure shows only after its work returned
/// and the works after it in its batch ran.
void AddTogether(db::Database& database, bool conflicts, std::int64_t now, bool sent)
{
    std::string player;
    ASSERT_TRUE(database.Write([&](db::Transaction& transaction) -> Status {
        const Result<db::PlayerRow> made = db::CreatePlayer(transaction, 1000, false);
        if (!made)
            return Error{made.Message()};
        player = made->id;
        return db::WriteUserData(transaction, player, "Count", "0");
    }));
    // The remainder of the writer's number by 4 chooses its kind, eight writers to each: 0 is
    // plain, 1 is refused, 2 and 3 meet the conflicts. All but the refused ones succeed, which
    // makes 32 * 3 / 4 = 24.
    constexpr int Writers = 32;
    std::vector<int> attempts(Writers, 0);
    std::vector<Status> results(Writers);
    // Starts at -1, so that a number that was never set differs from the 0 that a refused write
    // reports.
    std::vector<std::int64_t> lastChanges(Writers, -1);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int writer = 0; writer < Writers; ++writer) {
        threads.emplace_back([&, writer] {
            // The threads spin until all have been started, so that their writes arrive close
            // together and share batches.
            while (!go)
                std::this_thread::yield();
            results[writer] = database.Write(
                [&](db::Transaction& transaction) -> Status {
                    // Counted outside the transaction, so an attempt that is rolled back still
                    // counts.
                    ++attempts[writer];
                    // The count is read anew on each attempt and written back one higher. An
                    // attempt that built on work later taken back, or that missed another writer's
                    // step, would leave the final count wrong.
                    const Result<db::TextMap> count = db::ReadUserData(transaction, player, {"Count"});
                    if (!count)
                        return Error{count.Message()};
                    const int next = std::stoi(count->begin()->second) + 1;
                    if (Status written = db::WriteUserData(transaction, player, "Count", std::to_string(next));
                        !written)
                        return written;
                    transaction.Append({.kind = "test", .subject = std::to_string(writer), .body = "{}", .at = now});
                    if (writer % 4 == 1) {
                        // Without `sent` the work itself returns the failure. With it, Send may
                        // accept the statement, and then the work returns success although its
                        // statement is bound to fail.
                        if (!sent)
                            return Error{"refused"};
                        if (Status failed = transaction.Send("INSERT INTO no_such_table (one) VALUES (1)"); !failed)
                            return failed;
                    }
                    // Only the first attempt raises the error, so that the second can succeed.
                    if (conflicts && writer % 4 >= 2 && attempts[writer] == 1) {
                        // These are PostgreSQL's codes for a serialization failure and for a
                        // detected deadlock. Raising them in a DO block gives the conflict at a
                        // known point, without needing two transactions to collide.
                        const std::string code = writer % 4 == 2 ? "40001" : "40P01";
                        const std::string sql =
                            "DO $$ BEGIN RAISE EXCEPTION 'made to fail' USING ERRCODE = '" + code + "'; END $$";
                        if (sent) {
                            // An error shown at once is returned here; one that shows later has to
                            // be matched to this write by the database layer.
                            if (Status failed = transaction.Send(sql); !failed)
                                return failed;
                        } else if (const Result<db::Rows> failed = transaction.Run(sql); !failed) {
                            return Error{failed.Message()};
                        }
                    }
                    return {};
                },
                &lastChanges[writer]);
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();

    std::set<std::int64_t> numbers;
    for (int writer = 0; writer < Writers; ++writer) {
        // Only the refused kind may fail; the conflicting kinds must end in success after their
        // repeated attempt. The bounds below differ because a work may also be run again for a
        // neighbour's failure, which happens only with `sent` or with conflicts.
        EXPECT_EQ(static_cast<bool>(results[writer]), writer % 4 != 1) << writer << ": " << results[writer].Message();
        // A work waits for no statement that it sent, so those after a failed one in its batch run again, but no
        // more than once for each failure before them; and a deadlock runs its whole batch again.
        if (sent || conflicts)
            EXPECT_GE(attempts[writer], conflicts && writer % 4 >= 2 ? 2 : 1) << writer;
        else
            EXPECT_EQ(attempts[writer], 1) << writer;
        if (writer % 4 == 1) {
            EXPECT_EQ(lastChanges[writer], 0) << "a refused write appends nothing";
        } else {
            EXPECT_GT(lastChanges[writer], 0);
            // Gathered in a set, so that two writes told the same number leave fewer than 24
            // entries.
            numbers.insert(lastChanges[writer]);
        }
    }
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(Writers * 3 / 4)) << "each write has a number of its own";

    std::string count;
    std::vector<db::Change> changes;
    ASSERT_TRUE(database.Read([&](db::Transaction& transaction) -> Status {
        // Each of the 24 successful writers added one to a count that began at 0, so \"24\" is
        // expected: a lower count means a lost step, a higher one a step that was applied twice.
        count = db::ReadUserData(transaction, player, {"Count"})->begin()->second;
        changes = *db::ChangesAfter(transaction, 0, 10'000);
        return {};
    }));
    EXPECT_EQ(count, std::to_string(Writers * 3 / 4)) << "a refused or conflicting attempt left its work behind";
    std::set<std::string> appended;
    for (const db::Change& change : changes) {
        if (change.kind == "test") {
            // The insertion fails for a subject already seen, which is how a change appended by
            // two attempts of one writer would show.
            EXPECT_TRUE(appended.insert(change.subject).second) << "writer " << change.subject << " appended twice";
            EXPECT_NE(std::stoi(change.subject) % 4, 1) << "a refused write's change was kept";
            EXPECT_TRUE(numbers.contains(change.seq)) << "its number is the one its write was told";
        }
    }
    EXPECT_EQ(appended.size(), static_cast<std::size_t>(Writers * 3 / 4));
}

// The conflicts are provoked only on PostgreSQL, as the DO block and the error codes that raise
// them belong to it. On SQLite the refused writes are the only failures.
TEST_P(StorageTest, AWriteThatFailsAmongOthersTakesBackOnlyItsOwnWorkAndAConflictRunsItAgain)
{
    // Stamped now, so that the server's sweep of old changes leaves them be.
    AddTogether(*server->GetContext().database, Kind() == db::Kind::Postgres, server->GetContext().clock->Now(), false);
}

TEST_P(StorageTest, AStatementThatFailsAfterItsWorkReturnedTakesBackOnlyItsOwnWriteAndNothingIsDoneTwice)
{
    AddTogether(*server->GetContext().database, Kind() == db::Kind::Postgres, server->GetContext().clock->Now(), true);
}

// The 24 players have exactly enough room in six groups of 4, so a group with five members would
// leave another one short.
TEST_P(StorageTest, PlacementsFromTwoInstancesAtOnceNeverOverfillAGroup)
{
    // A second instance on the same database: its own committer, its own connections.
    Result<std::unique_ptr<db::Database>> other = db::Open(DatabaseAddress());
    ASSERT_TRUE(other) << other.Message();
    db::Database* instances[] = {server->GetContext().database.get(), other->get()};
    constexpr int Players = 24;
    constexpr std::int64_t Room = 4;
    std::vector<std::string> players;
    ASSERT_TRUE(instances[0]->Write([&](db::Transaction& transaction) -> Status {
        for (int index = 0; index < Players; ++index) {
            const Result<db::PlayerRow> made = db::CreatePlayer(transaction, 1000, false);
            if (!made)
                return Error{made.Message()};
            players.push_back(made->id);
        }
        return {};
    }));
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    std::atomic<int> placed{0};
    for (int index = 0; index < Players; ++index) {
        threads.emplace_back([&, index] {
            while (!go)
                std::this_thread::yield();
            const Status done = instances[index % 2]->Write([&](db::Transaction& transaction) -> Status {
                // The lock is taken before the search for room. Otherwise two instances could both
                // find the same last place free and both fill it.
                if (Status locked = db::LockPlacements(transaction, "o1"); !locked)
                    return locked;
                const Result<std::int64_t> group = db::GroupWithRoom(transaction, "o1", Room);
                if (!group)
                    return Error{group.Message()};
                return db::Place(transaction, "o1", *group, players[index], 1000);
            });
            // Adds 1 for a placement that was committed and 0 for one that failed.
            placed += static_cast<bool>(done);
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(placed, Players);
    ASSERT_TRUE(instances[0]->Read([&](db::Transaction& transaction) -> Status {
        // Groups 0 to 5 are checked. Exactly 4 members in each shows both that none is overfilled
        // and that no place was passed over.
        for (std::int64_t group = 0; group < Players / Room; ++group)
            EXPECT_EQ(db::GroupMembers(transaction, "o1", group)->size(), static_cast<std::size_t>(Room)) << group;
        return {};
    }));
}

/// What two instances' crossed batches did: how many times their writes ran, the six writes' outcomes, how long.
struct Crossed {
    // Counts the runs of `first` and `second` but not of the holding writes, so two batches that
    // run once each give 4.
    int runs = 0;
    std::vector<Status> results;
    std::chrono::steady_clock::duration took{};
};

/// Each instance's committer held by a first write, so that `first` and `second` come to it after as one batch, in
/// their order; each instance's `second` waits until the other's `first` has run (or 5 s).
Crossed CrossBatches(db::Database* const (&instances)[2], const std::function<Status(db::Transaction&, int)>& first,
                     const std::function<Status(db::Transaction&, int)>& second)
{
    std::atomic<bool> release{false};
    std::atomic<bool> ran[2] = {false, false};
    std::atomic<int> runs{0};
    std::vector<std::thread> threads;
    // Three places for each instance: the holding write at instance * 3, then `first`, then
    // `second`. Instance 1 fills places 3, 4 and 5.
    std::vector<Status> results(6);
    const auto start = std::chrono::steady_clock::now();
    for (int instance = 0; instance < 2; ++instance) {
        threads.emplace_back([&, instance] {
            results[instance * 3] = instances[instance]->Write([&](db::Transaction&) -> Status {
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return {};
            });
        });
        // This pause lets the holding write reach the committer before the next one is queued, and
        // the pause after `first` keeps `second` behind it in the batch.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        threads.emplace_back([&, instance] {
            results[instance * 3 + 1] = instances[instance]->Write([&](db::Transaction& transaction) -> Status {
                ++runs;
                const Status done = first(transaction, instance);
                // Set even when `first` failed, so that the other instance does not wait out its
                // limit for nothing.
                ran[instance] = true;
                return done;
            });
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        threads.emplace_back([&, instance] {
            results[instance * 3 + 2] = instances[instance]->Write([&](db::Transaction& transaction) -> Status {
                ++runs;
                // At most 5000 waits of a millisecond. If the other batch cannot get on, because
                // it is blocked or ordered differently, the test goes on instead of hanging.
                for (int waited = 0; !ran[1 - instance] && waited < 5000; ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return second(transaction, instance);
            });
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // One flag frees both holding writes, so the two batches start at nearly the same time.
    release = true;
    for (std::thread& thread : threads)
        thread.join();
    // The time is taken from before the threads were started, so it includes the five pauses of 50
    // ms, about 250 ms.
    return {.runs = runs, .results = std::move(results), .took = std::chrono::steady_clock::now() - start};
}

TEST_P(StorageTest, TwoInstancesWhoseBatchesDeadlockBothCommitSoon)
{
    if (Kind() == db::Kind::Sqlite)
        GTEST_SKIP() << "many instances share a PostgreSQL database";
    // Each instance's batch writes two players' rows, the two instances in the opposite order, each batch's second
    // write waiting until the other's first holds its row: a deadlock between a write of each batch and the other
    // batch's first, released, write.
    Result<std::unique_ptr<db::Database>> other = db::Open(DatabaseAddress());
    ASSERT_TRUE(other) << other.Message();
    db::Database* instances[] = {server->GetContext().database.get(), other->get()};
    std::vector<std::string> players;
    ASSERT_TRUE(instances[0]->Write([&](db::Transaction& transaction) -> Status {
        for (int index = 0; index < 2; ++index) {
            const Result<db::PlayerRow> made = db::CreatePlayer(transaction, 1000, false);
            if (!made)
                return Error{made.Message()};
            players.push_back(made->id);
            if (Status written = db::WriteUserData(transaction, made->id, "Count", "0"); !written)
                return written;
        }
        return {};
    }));
    // The addition is a single UPDATE, which keeps its row locked until the transaction ends; that
    // is what lets the two batches block each other.
    const auto add = [&](db::Transaction& transaction, int player) -> Status {
        const Result<db::Rows> added = transaction.Run(
            "UPDATE user_data SET value = CAST(CAST(value AS INTEGER) + 1 AS TEXT) WHERE player = ? AND key = 'Count'",
            {players[player]});
        return added ? Status{} : Error{added.Message()};
    };
    // Instance 0 updates player 0 and then player 1, instance 1 updates player 1 and then player
    // 0. When both first updates have run, each batch holds the row that the other needs.
    const Crossed crossed = CrossBatches(
        instances, [&](db::Transaction& transaction, int instance) { return add(transaction, instance); },
        [&](db::Transaction& transaction, int instance) { return add(transaction, 1 - instance); });
    for (std::size_t index = 0; index < crossed.results.size(); ++index)
        EXPECT_TRUE(crossed.results[index]) << index << ": " << crossed.results[index].Message();
    // Four runs are the two writes of each batch, once each. A fifth shows that a batch was run
    // again, without which the test would prove nothing about deadlocks.
    EXPECT_GT(crossed.runs, 4) << "no batch met the deadlock";
    // The database's deadlock timeout is a second; a batch that ran only its deadlocked write again met the same
    // deadlock each second, up to the committer's limit of attempts.
    EXPECT_LT(crossed.took, std::chrono::seconds(5));
    // Each row began at \"0\" and got one addition from each instance. \"2\" shows that neither
    // was lost and that the repeated batch did not add twice.
    ASSERT_TRUE(instances[1]->Read([&](db::Transaction& transaction) -> Status {
        for (const std::string& player : players)
            EXPECT_EQ(db::ReadUserData(transaction, player, {"Count"})->begin()->second, "2") << player;
        return {};
    }));
}

TEST_P(StorageTest, TwoInstancesCountingEventsInOppositeOrdersMeetNoDeadlock)
{
    if (Kind() == db::Kind::Sqlite)
        GTEST_SKIP() << "many instances share a PostgreSQL database";
    // Each instance's batch logs an event of each of two names, the two instances in the opposite order, each
    // batch's second write waiting until the other's first has run: taken as they came, each batch held one count's
    // row and waited for the other's.
    Result<std::unique_ptr<db::Database>> other = db::Open(DatabaseAddress());
    ASSERT_TRUE(other) << other.Message();
    db::Database* instances[] = {server->GetContext().database.get(), other->get()};
    const std::string names[] = {"level_start", "level_end"};
    // Logs one event of each name beforehand, so that both counts already exist and the crossed
    // batches contend for existing rows.
    ASSERT_TRUE(instances[0]->Write([&](db::Transaction& transaction) -> Status {
        for (const std::string& name : names)
            if (const Result<bool> logged =
                    db::LogEvent(transaction, {.instance = "first", .id = name, .name = name}, 0, 0);
                !logged)
                return Error{logged.Message()};
        return {};
    }));
    const auto log = [&](db::Transaction& transaction, int instance, int write) -> Status {
        // The sum of instance and write picks the name: instance 0 logs level_start and then
        // level_end, instance 1 logs level_end and then level_start.
        const std::string& name = names[(instance + write) % 2];
        const Result<bool> logged = db::LogEvent(
            transaction, {.instance = "i" + std::to_string(instance), .id = std::to_string(write), .name = name}, 0, 0);
        return logged ? Status{} : Error{logged.Message()};
    };
    const Crossed crossed = CrossBatches(
        instances, [&](db::Transaction& transaction, int instance) { return log(transaction, instance, 0); },
        [&](db::Transaction& transaction, int instance) { return log(transaction, instance, 1); });
    for (std::size_t index = 0; index < crossed.results.size(); ++index)
        EXPECT_TRUE(crossed.results[index]) << index << ": " << crossed.results[index].Message();
    // Exactly four runs, unlike the test of the deadlock above: here no batch may be repeated at
    // all.
    EXPECT_EQ(crossed.runs, 4) << "a batch met a deadlock and ran again";
    ASSERT_TRUE(instances[1]->Read([&](db::Transaction& transaction) -> Status {
        // Three for each name: the one logged at the start and one from each instance.
        const Result<std::vector<std::pair<std::string, std::int64_t>>> counts = db::EventCounts(transaction);
        EXPECT_TRUE(counts) << counts.Message();
        if (counts)
            EXPECT_EQ(*counts,
                      (std::vector<std::pair<std::string, std::int64_t>>{{"level_end", 3}, {"level_start", 3}}));
        return {};
    }));
}

TEST_P(StorageTest, ABatchRunsItsPlayersWritesInTheOrderOfTheirPlayers)
{
    if (Kind() == db::Kind::Sqlite)
        GTEST_SKIP() << "one writer on SQLite: no other instance's batch to meet";
    db::Database& database = *server->GetContext().database;
    std::atomic<bool> release{false};
    std::mutex mutex;
    std::vector<std::string> ran;
    std::vector<std::thread> threads;
    // The committer held by a first write, so that those after it come to it as one batch.
    threads.emplace_back([&] {
        EXPECT_TRUE(database.Write([&](db::Transaction&) -> Status {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return {};
        }));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Two instances that take these in other orders run them in the same one, and so lock their players' rows in it.
    const std::pair<std::string, std::string> writes[] = {{"P3", "first"},  {"P1", "first"}, {"P3", "second"},
                                                          {"", "anyone's"}, {"P2", "first"}, {"P1", "second"}};
    // The pause at the end of each round makes the writes arrive in the order of the list. Without
    // it the two writes of one player could change places, and the expected order would not be
    // fixed.
    for (const auto& [player, which] : writes) {
        threads.emplace_back([&, player, which] {
            EXPECT_TRUE(database.WriteFor(player, [&](db::Transaction&) -> Status {
                // The works note themselves in a vector that several threads reach, so the lock
                // keeps it whole whichever thread runs them.
                const std::scoped_lock lock(mutex);
                ran.push_back(player + " " + which);
                return {};
            }));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    release = true;
    for (std::thread& thread : threads)
        thread.join();
    // The writes are grouped by player, while the two of one player keep the order in which they
    // came: \"P3 first\" arrived before \"P1 first\" but runs after \"P1 second\".
    EXPECT_EQ(ran,
              (std::vector<std::string>{" anyone's", "P1 first", "P1 second", "P2 first", "P3 first", "P3 second"}));
}

// Three readers run on one connection and then on three. The most readers inside at once must
// equal the number of connections, so too much sharing and too little both fail.
TEST_P(StorageTest, ReadsShareTheConnectionsTheyAreGivenAndTheirWaitsAreHeard)
{
    for (const std::size_t connections : {std::size_t{1}, std::size_t{3}}) {
        Result<std::unique_ptr<db::Database>> opened = db::Open(DatabaseAddress(), {.connections = connections});
        ASSERT_TRUE(opened) << opened.Message();
        std::mutex mutex;
        std::vector<std::chrono::nanoseconds> waits;
        (*opened)->ObserveConnectionWaits([&](std::chrono::nanoseconds waited) {
            const std::scoped_lock lock(mutex);
            waits.push_back(waited);
        });
        constexpr int Readers = 3;
        std::atomic<int> inside{0};
        std::atomic<int> most{0};
        std::vector<std::thread> threads;
        for (int index = 0; index < Readers; ++index)
            threads.emplace_back([&] {
                EXPECT_TRUE((*opened)->Read([&](db::Transaction&) -> Status {
                    const int now = ++inside;
                    // Raises `most` to `now` unless it is already as high. A failed exchange loads
                    // the current value into `seen`, so the loop ends as soon as another reader
                    // has recorded as many or more.
                    for (int seen = most; seen < now && !most.compare_exchange_weak(seen, now);) {
                    }
                    // Each read stays inside long enough for the others to join it where a
                    // connection is free.
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    --inside;
                    return {};
                }));
            });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(most, static_cast<int>(connections)) << "reads at once on " << connections << " connection(s)";
        const std::scoped_lock lock(mutex);
        // One wait is reported for each read, also for a read that found a connection free.
        ASSERT_EQ(waits.size(), static_cast<std::size_t>(Readers));
        const auto longest = *std::max_element(waits.begin(), waits.end());
        // On one connection the last reader waits for two reads of 150 ms, about 300 ms, and the
        // bound of 250 ms leaves room for a late start. With a connection for each reader, a wait
        // near 150 ms would mean that one had queued behind another.
        if (connections == 1)
            EXPECT_GE(longest, std::chrono::milliseconds(250)) << "the last read waited for two before it";
        else
            EXPECT_LT(longest, std::chrono::milliseconds(100)) << "no read waited for a connection";
    }
}

TEST_P(StorageTest, AWorkerWaitingOnAPostgresReadLetsTheRequestsQueuedBehindItRun)
{
    if (Kind() != db::Kind::Postgres)
        GTEST_SKIP() << "a SQLite read waits on no other process";
    db::Database& database = *server->GetContext().database;
    // One worker: the second request runs before the read has ended only if the read gives the worker's place up
    // while it waits.
    WorkPool pool(1, 8);
    std::atomic<bool> readEnded{false};
    std::promise<bool> ranBeforeTheReadEnded;
    // Submitted first, so the only worker is busy with the sleeping read when the next task is
    // queued.
    ASSERT_TRUE(pool.TrySubmit([&] {
        EXPECT_TRUE(database.ReadSingle([&](db::Transaction& transaction) -> Status {
            const Result<db::Rows> slept = transaction.Run("SELECT pg_sleep(0.5)");
            return slept ? Status{} : Error{slept.Message()};
        }));
        readEnded = true;
    }));
    // The flag is read when this task runs and not when it is submitted, so it tells which of the
    // two came first.
    ASSERT_TRUE(pool.TrySubmit([&] { ranBeforeTheReadEnded.set_value(!readEnded); }));
    std::future<bool> ran = ranBeforeTheReadEnded.get_future();
    // The bounded wait turns a task that never runs into a failed test instead of a hang.
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(ran.get()) << "the queued request waited for the read to end";
    // The first task may still be in its read at this point and will yet write `readEnded`. The
    // pool was declared before that flag and would be destroyed after it, so it is stopped while
    // the flag still exists.
    pool.Stop();
}

// The first part writes between two reads of one transaction. The second part uses
// ReadMostlySingle, which starts without a transaction's view and has to repeat the work when a
// second statement comes.
TEST_P(StorageTest, AReadOfSeveralStatementsSeesOneViewWhileAWriteCommitsBetweenThem)
{
    db::Database& database = *server->GetContext().database;
    const auto write = [&](std::string_view value) {
        ASSERT_TRUE(database.Write([&](db::Transaction& transaction) {
            return db::WriteTreeRecord(transaction, "views/one", "views", "one", value, {});
        }));
    };
    const auto read = [&](db::Transaction& transaction) {
        const Result<std::optional<std::string>> value =
            db::ReadTreeRecord(transaction, database.GetKind(), "views/one", false);
        EXPECT_TRUE(value) << value.Message();
        return value && *value ? **value : std::string("absent");
    };
    write("1");
    std::vector<std::string> seen;
    ASSERT_TRUE(database.Read([&](db::Transaction& transaction) -> Status {
        seen.push_back(read(transaction));
        // This write is committed while the read is still open, so the second look would see
        // \"1.5\" if it did not share the first one's view.
        write("1.5");
        seen.push_back(read(transaction));
        return {};
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "1"}));
    // One that was to run one statement and runs two runs again, in a transaction: its two agree.
    seen.clear();
    int runs = 0;
    ASSERT_TRUE(database.ReadMostlySingle([&](db::Transaction& transaction) -> Status {
        ++runs;
        // A work that is run again has to drop what its earlier run noted, or the list would hold
        // values from both.
        seen.clear();
        seen.push_back(read(transaction));
        // The write falls between the two statements of the repeated run, the one whose two values
        // are compared.
        if (runs == 2)
            write("2");
        // Read without the helper above, because the second statement is expected to fail on the
        // first run. The helper would record that as a test failure, whereas the error returned
        // here leads to the second run.
        const Result<std::optional<std::string>> second =
            db::ReadTreeRecord(transaction, database.GetKind(), "views/one", false);
        if (!second)
            return Error{second.Message()};
        seen.push_back(*second ? **second : std::string("absent"));
        return {};
    }));
    EXPECT_EQ(runs, 2);
    // Both values are from before the write of \"2\", though it was committed between them.
    EXPECT_EQ(seen, (std::vector<std::string>{"1.5", "1.5"}));
    std::string after;
    ASSERT_TRUE(database.ReadSingle([&](db::Transaction& transaction) -> Status {
        after = read(transaction);
        return {};
    }));
    // Shows that the write of \"2\" did take effect, so the equal values above came from the view
    // and not from a write that was lost.
    EXPECT_EQ(after, "2");
}

TEST_P(StorageTest, AReadThatFailsPartWayLeavesItsConnectionToTheNext)
{
    // One connection, so that every read after the failure is on the one that failed.
    Result<std::unique_ptr<db::Database>> opened = db::Open(DatabaseAddress(), {.connections = 1});
    ASSERT_TRUE(opened) << opened.Message();
    db::Database& database = **opened;
    // A query that should succeed on a migrated database; the actual count does not matter, only
    // that it can be read.
    const auto count = [](db::Transaction& transaction) -> Result<std::int64_t> {
        const Result<std::optional<db::Row>> row = transaction.RunOne("SELECT COUNT(*) FROM tree_records");
        if (!row)
            return Error{row.Message()};
        return (*row)->Int(0);
    };
    const auto fails = [](db::Transaction& transaction) -> Status {
        const Result<db::Rows> missing = transaction.Run("SELECT * FROM no_such_table");
        return missing ? Status{} : Error{missing.Message()};
    };
    // Tries both ways of reading on the one connection: a read of two statements, which have to
    // agree, and a read of a single one. A transaction left open or failed by the step before
    // would make one of them fail.
    const auto wellAfter = [&](const std::string& what) {
        std::int64_t first = -1;
        std::int64_t second = -1;
        EXPECT_TRUE(database.Read([&](db::Transaction& transaction) -> Status {
            const Result<std::int64_t> one = count(transaction);
            const Result<std::int64_t> two = count(transaction);
            if (!one || !two)
                return Error{one ? two.Message() : one.Message()};
            first = *one;
            second = *two;
            return {};
        })) << "after "
            << what;
        EXPECT_EQ(first, second) << "after " << what;
        // The counts start at -1, so this also shows that the work ran and set them.
        EXPECT_GE(first, 0) << "after " << what;
        EXPECT_TRUE(database.ReadSingle([&](db::Transaction& transaction) -> Status {
            const Result<std::int64_t> one = count(transaction);
            return one ? Status{} : Error{one.Message()};
        })) << "after "
            << what;
    };

    // Its second statement fails, and the work reports it.
    EXPECT_FALSE(database.Read([&](db::Transaction& transaction) -> Status {
        if (const Result<std::int64_t> one = count(transaction); !one)
            return Error{one.Message()};
        // The first statement has succeeded by now, so the failure falls in the middle of a
        // transaction that must still be ended.
        return fails(transaction);
    }));
    wellAfter("a read whose second statement failed");
    // A failed statement that the work passes over: on PostgreSQL it failed the transaction, and the read with it.
    const Status passedOver = database.Read([&](db::Transaction& transaction) -> Status {
        (void)fails(transaction);
        (void)count(transaction);
        return {};
    });
    // On SQLite a failed statement need not fail the transaction around it, so there the outcome
    // is left open and only the state of the connection is checked.
    if (database.GetKind() == db::Kind::Postgres)
        EXPECT_FALSE(passedOver);
    wellAfter("a read that passed over a failed statement");
    // A read of one statement that runs a second.
    EXPECT_FALSE(database.ReadSingle([&](db::Transaction& transaction) -> Status {
        // The first statement must succeed, so that the failure expected of the whole read comes
        // from the second.
        if (const Result<std::int64_t> one = count(transaction); !one)
            return Error{one.Message()};
        const Result<std::int64_t> two = count(transaction);
        return two ? Status{} : Error{two.Message()};
    }));
    wellAfter("a read of one statement that ran two");
    EXPECT_FALSE(database.ReadSingle(fails));
    wellAfter("a read of one statement that failed");
    // A job on the same connection, failed and then done.
    EXPECT_FALSE(database.WriteAlone("test job", fails));
    wellAfter("a failed job");
    // The job that succeeds writes a record, and the read below finds it: the connection can still
    // commit, not only read.
    ASSERT_TRUE(database.WriteAlone("test job", [](db::Transaction& transaction) {
        return db::WriteTreeRecord(transaction, "jobs/one", "jobs", "one", "1", {});
    }));
    std::optional<std::string> written;
    ASSERT_TRUE(database.Read([&](db::Transaction& transaction) -> Status {
        Result<std::optional<std::string>> value =
            db::ReadTreeRecord(transaction, database.GetKind(), "jobs/one", false);
        if (!value)
            return Error{value.Message()};
        written = *std::move(value);
        return {};
    }));
    EXPECT_EQ(written, "1");
}

// Sixteen logins, taken in turn by two instances, each make a player and then try to claim the
// same device. One claim may win, and the players made by the others must be gone afterwards.
TEST_P(StorageTest, ADeviceLoggingInOnTwoInstancesAtOnceIsClaimedByOnePlayer)
{
    Result<std::unique_ptr<db::Database>> other = db::Open(DatabaseAddress());
    ASSERT_TRUE(other) << other.Message();
    db::Database* instances[] = {server->GetContext().database.get(), other->get()};
    constexpr int Logins = 16;
    std::vector<std::string> players(Logins);
    // Holds 1 for a claim that won, 0 for one that lost and -1 for one that was never tried. If a
    // work is run again, its entries are overwritten, so they describe the attempt that counted.
    std::vector<int> claimed(Logins, -1);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int index = 0; index < Logins; ++index) {
        threads.emplace_back([&, index] {
            while (!go)
                std::this_thread::yield();
            EXPECT_TRUE(instances[index % 2]->Write([&](db::Transaction& transaction) -> Status {
                const Result<db::PlayerRow> made = db::CreatePlayer(transaction, 1000, false);
                if (!made)
                    return Error{made.Message()};
                players[index] = made->id;
                const Result<bool> mine = db::ClaimDevice(transaction, "device", made->id);
                if (!mine)
                    return Error{mine.Message()};
                claimed[index] = *mine;
                // Losing the claim is not an error. The player just made is removed in the same
                // transaction, so the write succeeds for every login and no ownerless player is
                // ever committed.
                return *mine ? Status{} : db::ForgetNewPlayer(transaction, made->id);
            }));
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::ranges::count(claimed, 1), 1) << "one login made the device's player";
    ASSERT_TRUE(instances[0]->Read([&](db::Transaction& transaction) -> Status {
        // Falls back to a text that should match no player's id when the device has no owner, so
        // the comparisons below fail instead of reading a missing value.
        const std::string owner = db::PlayerOfDevice(transaction, "device")->value_or("");
        for (int index = 0; index < Logins; ++index) {
            // Ties the claim to the stored owner in both directions: the winner must be the owner,
            // and no loser may be.
            EXPECT_EQ(claimed[index] == 1, players[index] == owner);
            EXPECT_EQ(db::FindPlayer(transaction, players[index])->has_value(), claimed[index] == 1)
                << "the players of the others are gone";
        }
        return {};
    }));
}

// All the steps share one transaction, and each builds on the rows left by those before it, so
// their order matters.
TEST_P(StorageTest, TheStatementsOfDbMeanTheSameOnBothKinds)
{
    ASSERT_TRUE(server->GetContext().database->Write([](db::Transaction& transaction) -> Status {
        const db::PlayerRow ada = *db::CreatePlayer(transaction, 1000, false);
        const db::PlayerRow bob = *db::CreatePlayer(transaction, 1000, false);
        EXPECT_NE(ada.id, bob.id);
        EXPECT_EQ((*db::FindPlayer(transaction, ada.id))->created, 1000);
        EXPECT_TRUE(db::NoteLogin(transaction, ada.id, 2000));
        EXPECT_EQ((*db::FindPlayer(transaction, ada.id))->lastLogin, 2000);
        // Two players exist, but only one has a login noted, and the count of 1 leaves the other
        // out.
        EXPECT_EQ(db::ListPlayers(transaction, false)->size(), 1U) << "only those who logged in";

        // A device moves to the player who binds it last, and is unbound only by its own player.
        EXPECT_TRUE(db::BindDevice(transaction, "d1", ada.id));
        EXPECT_TRUE(db::BindDevice(transaction, "d1", bob.id));
        EXPECT_EQ(*db::PlayerOfDevice(transaction, "d1"), bob.id);
        // Unbinding by a player who no longer holds the device reports success but changes
        // nothing, as the next line shows.
        EXPECT_TRUE(db::UnbindDevice(transaction, "d1", ada.id));
        EXPECT_EQ(*db::PlayerOfDevice(transaction, "d1"), bob.id);
        EXPECT_TRUE(db::UnbindDevice(transaction, "d1", bob.id));
        EXPECT_FALSE(*db::PlayerOfDevice(transaction, "d1"));

        EXPECT_TRUE(*db::CreateAccount(transaction, "ada", "hash", 1000));
        EXPECT_FALSE(*db::CreateAccount(transaction, "ada", "other", 1000)) << "a name is taken once";
        EXPECT_EQ((*db::FindAccount(transaction, "ada"))->player, "");
        EXPECT_TRUE(db::SetAccountPlayer(transaction, "ada", ada.id));
        EXPECT_EQ((*db::FindAccount(transaction, "ada"))->player, ada.id);
        EXPECT_TRUE(db::SaveIdentityToken(transaction, "t", "ada", 5000));
        // The end of validity is exclusive: a token that is good until 5000 is found at 4999 and
        // no longer at 5000. Sessions below follow the same rule.
        EXPECT_EQ(*db::AccountOfIdentityToken(transaction, "t", 4999), "ada");
        EXPECT_FALSE(*db::AccountOfIdentityToken(transaction, "t", 5000));

        EXPECT_TRUE(db::SaveSession(transaction, "s", ada.id, 5000));
        EXPECT_EQ(*db::PlayerOfSession(transaction, "s", 4999), ada.id);
        EXPECT_FALSE(*db::PlayerOfSession(transaction, "s", 5000));

        EXPECT_TRUE(db::KeepWriteAnswer(transaction, ada.id, "w", "UpdateUserData", "{}", 1000));
        EXPECT_TRUE(db::KeepWriteAnswer(transaction, ada.id, "w2", "RecordPurchase", "{}", 3000));
        // The answer kept at 1000 is older than the limit of 2000 and goes; the one kept at 3000
        // stays.
        EXPECT_TRUE(db::ForgetOldWrites(transaction, 2000));
        EXPECT_FALSE(*db::FindWriteAnswer(transaction, ada.id, "w"));
        const std::optional<db::WriteAnswer> kept = *db::FindWriteAnswer(transaction, ada.id, "w2");
        // An absent answer is replaced by an empty one, so that a failure shows as a wrong value
        // and does not read an empty optional.
        EXPECT_EQ(kept.value_or(db::WriteAnswer{}).operation, "RecordPurchase");
        EXPECT_EQ(kept.value_or(db::WriteAnswer{}).answer, "{}");

        const std::int64_t before = *db::LastChange(transaction);
        // Compared with the last number before, because the change table may already hold entries
        // when the test starts.
        EXPECT_EQ(*db::AppendChange(transaction, "k", "s", "b", 1), before + 1);
        EXPECT_EQ(*db::AppendChange(transaction, "k", "s", "c", 1), before + 2);
        // Two changes follow `before` and the limit is 1. The older one, with body \"b\", has to
        // come back, so a reader that goes on from the last number it got misses nothing.
        const std::vector<db::Change> changes = *db::ChangesAfter(transaction, before, 1);
        EXPECT_EQ(changes.size(), 1U) << "the limit holds";
        EXPECT_EQ(changes.at(0).body, "b");
        return {};
    }));
}

TEST_P(StorageTest, SharedDataIsInCodePointOrderAndTheOperatorsValuesStay)
{
    db::Database& database = *server->GetContext().database;
    ASSERT_TRUE(database.Write([](db::Transaction& transaction) -> Status {
        // The keys are written out of order on purpose, so that the order read back cannot come
        // from the order of insertion.
        for (const char* key : {"b", "\xc3\xa9", "B", "a", "_", "A1"}) {
            if (Status written = db::WriteShared(transaction, db::Shared::TitleData, key, "authored", false); !written)
                return written;
        }
        // The last argument marks the value as the operator's. The write after it, without the
        // mark, succeeds as a call but must leave this value in place.
        if (Status written = db::WriteShared(transaction, db::Shared::TitleData, "a", "operator", true); !written)
            return written;
        return db::WriteShared(transaction, db::Shared::TitleData, "a", "authored again", false);
    }));
    db::TextMap all;
    ASSERT_TRUE(database.Read([&](db::Transaction& transaction) -> Status {
        all = *db::ReadShared(transaction, db::Shared::TitleData);
        return {};
    }));
    // Beside the title data that the server was authored with.
    const std::set<std::string> written{"b", "\xc3\xa9", "B", "a", "_", "A1"};
    std::vector<std::string> keys;
    // Keeps the order of the map and leaves out the title data that the test did not write.
    for (const auto& [key, value] : all)
        if (written.contains(key))
            keys.push_back(key);
    // By code point A is 0x41, B 0x42, the underscore 0x5F, a 0x61, b 0x62 and the accented letter
    // 0xE9. An order by language rules would bring upper and lower case together and place the
    // accented letter among the others.
    EXPECT_EQ(keys, (std::vector<std::string>{"A1", "B", "_", "a", "b", "\xc3\xa9"}));
    EXPECT_EQ(all.at("a"), "operator");
    EXPECT_EQ(all.at("b"), "authored");
}

// Four instances open and migrate the same new database at once. Each must report success, whether
// it did the work or found it done.
TEST_P(StorageTest, InstancesMigratingANewDatabaseAtOnceWaitForEachOther)
{
    const std::string address = FreshDatabase("new");
    std::vector<std::thread> instances;
    std::vector<Status> migrated(4);
    // The vector has its full size before the threads start, so each thread's reference to its own
    // element stays valid.
    for (Status& done : migrated) {
        instances.emplace_back([&] {
            Result<std::unique_ptr<db::Database>> opened = db::Open(address);
            done = opened ? db::Migrate(**opened) : Status(Error{opened.Message()});
        });
    }
    for (std::thread& instance : instances)
        instance.join();
    for (const Status& done : migrated)
        EXPECT_TRUE(done) << done.Message();
    Result<std::unique_ptr<db::Database>> opened = db::Open(address);
    ASSERT_TRUE(opened);
    EXPECT_EQ(db::SchemaOf(**opened).ValueOr(-1), db::LatestSchema());
    std::int64_t steps = 0;
    ASSERT_TRUE((*opened)->Read([&](db::Transaction& transaction) -> Status {
        steps = (*transaction.RunOne("SELECT COUNT(*) FROM schema_version"))->Int(0);
        return {};
    }));
    // Each step leaves one row in schema_version, so the number of rows equals the latest version.
    // More rows would mean that two instances had both run a step.
    EXPECT_EQ(steps, db::LatestSchema()) << "a step ran twice";
}

// Migrates a new database fully, undoes the newest steps by hand, and migrates again over rows
// written in the older schema. This tests the later steps on a database that already holds data.
TEST_P(StorageTest, ADatabaseOfTheSchemaBeforeUpgradesAndAPresenceElsewhereIsFoundByItsIndex)
{
    const std::string address = FreshDatabase("upgraded");
    Result<std::unique_ptr<db::Database>> opened = db::Open(address);
    ASSERT_TRUE(opened) << opened.Message();
    db::Database& database = **opened;
    ASSERT_TRUE(db::Migrate(database));
    // The schema as the step before left it, with presence noted in it; the step after it is undone first.
    ASSERT_TRUE(database.Write([&](db::Transaction& transaction) -> Status {
        // This function is dropped on PostgreSQL alone, the only kind for which the test expects
        // it.
        if (database.GetKind() == db::Kind::Postgres)
            if (const Result<db::Rows> done = transaction.Run("DROP FUNCTION lease_holds"); !done)
                return Error{done.Message()};
        // The steps are undone from the newest to the oldest, each with its row in schema_version.
        // Once the row for 15 is deleted, 14 is the highest left, and the next migration starts
        // from there.
        for (const std::string_view statement :
             {"DELETE FROM schema_version WHERE version = 18", "DROP TABLE groups_made",
              "DELETE FROM schema_version WHERE version = 17", "DROP INDEX leases_by_epoch",
              "ALTER TABLE leases DROP COLUMN epoch", "DELETE FROM world WHERE key = 'epoch'",
              "DELETE FROM schema_version WHERE version = 16", "DROP INDEX tree_presence_by_record",
              "DELETE FROM schema_version WHERE version = 15"})
            if (const Result<db::Rows> done = transaction.Run(statement); !done)
                return Error{done.Message()};
        // Player p1 is present in one record over two connections of different instances, and p2
        // in another record over one connection. These rows are noted before the upgrade, so they
        // must survive it.
        for (const db::TreePresence& presence :
             {db::TreePresence{"i1", "c1", "p1", "status/p1"}, db::TreePresence{"i2", "c9", "p1", "status/p1"},
              db::TreePresence{"i1", "c2", "p2", "status/p2"}})
            if (Status noted = db::NotePresence(transaction, presence); !noted)
                return noted;
        return {};
    }));
    ASSERT_EQ(db::SchemaOf(database).ValueOr(-1), 14);

    const Status upgraded = db::Migrate(database);
    ASSERT_TRUE(upgraded) << upgraded.Message();
    EXPECT_EQ(db::SchemaOf(database).ValueOr(-1), db::LatestSchema());
    const bool postgres = database.GetKind() == db::Kind::Postgres;
    std::string plan;
    ASSERT_TRUE(database.Write([&](db::Transaction& transaction) -> Status {
        // The presence noted before stays, and is told apart by connection.
        for (const auto& [presence, elsewhere] : {std::pair{db::TreePresence{"i1", "c1", "p1", "status/p1"}, true},
                                                  std::pair{db::TreePresence{"i1", "c2", "p2", "status/p2"}, false},
                                                  std::pair{db::TreePresence{"i3", "c3", "p2", "status/p1"}, false}}) {
            // The first case is true because p1 is also there through i2 and c9. The second is
            // false because the only presence of p2 there is the one asked about. The third is
            // false although others are in that record, because none of them is p2.
            const Result<bool> found = db::PresentElsewhere(transaction, presence);
            if (!found)
                return Error{found.Message()};
            EXPECT_EQ(*found, elsewhere) << presence.player << " in " << presence.record;
        }
        // A table this small would be read whole; the plan asked for is the one a full table gets.
        if (postgres)
            if (const Result<db::Rows> off = transaction.Run("SET LOCAL enable_seqscan = off"); !off)
                return Error{off.Message()};
        // Asked in the same transaction as the setting above, because SET LOCAL ends with its
        // transaction. The condition has the form of the lookup whose index is to be checked:
        // player and record equal, own connection left out.
        const Result<db::Rows> rows =
            transaction.Run(std::string(postgres ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") +
                            "SELECT 1 FROM tree_presence WHERE player = 'p1' AND record = 'status/p1' "
                            "AND NOT (instance = 'i1' AND connection = 'c1') LIMIT 1");
        if (!rows)
            return Error{rows.Message()};
        // The text of the plan is in the last column on both kinds: PostgreSQL returns a single
        // column, and SQLite puts the description after its numeric columns.
        for (const db::Row& row : *rows)
            plan += row.Text(row.columns.size() - 1) + "\n";
        return {};
    }));
    EXPECT_NE(plan.find("tree_presence_by_record"), std::string::npos) << plan;
}

// Each kind is brought into the failures that fit it: a held lock and a full file on SQLite, cut
// connections on PostgreSQL. Both then have to pass the same last write and read.
TEST_P(StorageTest, ADatabaseLockedFullOrGoneIsAnErrorAndTheServerGoesOnAfterIt)
{
    const auto client = Connect();
    client->LoginWithDevice();
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"A", "1"}}}));
    Result<std::unique_ptr<db::Database>> other = db::Open(DatabaseAddress());
    ASSERT_TRUE(other) << other.Message();
    if (Kind() == db::Kind::Sqlite) {
        // Another process holds the file's write lock past the wait for it.
        std::promise<void> holding;
        std::promise<void> done;
        std::thread locker([&] {
            (void)(*other)->Write([&](db::Transaction& transaction) {
                (void)transaction.Run("UPDATE feed_head SET seq = seq WHERE one = 1");
                // The update above has taken the write lock by now, and the transaction stays open
                // until `done` is set. The update changes no value, so nothing but the lock
                // affects the server.
                holding.set_value();
                done.get_future().wait();
                return Status{};
            });
        });
        // The client's call must not start before the lock is held, or it could succeed.
        holding.get_future().wait();
        const auto locked = client->Call(wire::UpdateUserData{.Data = {{"A", "2"}}});
        // Released before the join, since the locker waits for this promise and the two would
        // otherwise wait for each other.
        done.set_value();
        locker.join();
        EXPECT_EQ(locked.Code(), DatabaseFault().Code);

        // A full disk: the file may grow no further.
        auto limit = [&](const std::string& pages) {
            ASSERT_TRUE(server->GetContext().database->Write([&](db::Transaction& transaction) -> Status {
                const Result<db::Rows> set = transaction.Run("PRAGMA max_page_count = " + pages);
                return set ? Status{} : Error{set.Message()};
            }));
        };
        // SQLite does not set the limit below the file's present size, so a limit of 1 stops all
        // further growth. The value of 60,000 characters written next needs new pages and cannot
        // be stored.
        limit("1");
        const auto full = client->Call(wire::UpdateUserData{.Data = {{"A", std::string(60'000, 'x')}}});
        EXPECT_EQ(full.Code(), DatabaseFault().Code);
        // The limit is raised again, so that the last write of the test does not meet a full file.
        limit("1073741823");
    } else {
        // Every connection of the server is cut, as when the database restarts.
        ASSERT_TRUE((*other)->Write([](db::Transaction& transaction) -> Status {
            // Leaves out its own connection, which would otherwise end before it could answer, and
            // picks the others by application name and database, so that connections to other
            // databases are not cut.
            const Result<db::Rows> cut =
                transaction.Run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> "
                                "pg_backend_pid() AND application_name = 'quorvel-server' AND datname = "
                                "current_database()");
            return cut ? Status{} : Error{cut.Message()};
        }));
        // What waited in the pool is cut: a fresh connection serves the request.
        const auto cut = client->Call(wire::UpdateUserData{.Data = {{"A", "2"}}});
        // The client is not meant to notice the cut: the write must succeed at its first call,
        // unlike the SQLite cases above, which report a fault.
        EXPECT_TRUE(cut) << cut.fault->Message;
    }
    // The next request finds the database again.
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"A", "3"}}}));
    // Reads the value back, since an acknowledged write alone would not show that it was stored
    // after the failures.
    EXPECT_EQ(client->Call(wire::GetUserData{.Keys = {"A"}})->Data.at("A"), "3");
}

} // namespace
} // namespace quorvel::server
