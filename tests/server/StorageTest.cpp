#include "server/Context.h"
#include "server/Outcome.h"
#include "server/ServerFixture.h"
#include "server/db/Accounts.h"
#include "server/db/Backup.h"
#include "server/db/Changes.h"
#include "server/db/Migrations.h"
#include "server/db/PlayerData.h"
#include "wire/Accounts.h"
#include "wire/PlayerData.h"

#include <future>
#include <set>
#include <thread>

namespace quorvel::server {
namespace {

using StorageTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(StorageTest);

TEST_P(StorageTest, ABackupTakenWhileServingRestoresTheSameWorld)
{
    const std::string device = "00112233445566778899aabbccddeeff";
    auto client = Connect();
    const std::string player = client->LoginWithDevice(device);
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"GameClassic", R"({"level": 12})"}}}, "first"));
    ASSERT_TRUE(client->Call(wire::UpdateStatistics{.Statistics = {{"Tournament", 40}}}));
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
        ASSERT_TRUE(db::Migrate(**target));
        // What is there already goes: the world is the backup's alone.
        ASSERT_TRUE((*target)->Write([](db::Transaction& transaction) {
            return db::WriteShared(transaction, db::Shared::RemoteValues, "Stray", "1", true);
        }));
        const Status done = db::Restore(**target, file);
        ASSERT_TRUE(done) << done.Message();
    }
    StartServer({.database = restored});
    client = Connect();
    const auto again = client->Call(wire::LoginWithDevice{.DeviceId = device, .CreateAccount = false});
    ASSERT_TRUE(again) << again.fault->Message;
    EXPECT_EQ(again->PlayerId, player);
    EXPECT_EQ(client->Call(wire::GetUserData{.Keys = {"GameClassic"}})->Data.at("GameClassic"), R"({"level": 12})");
    EXPECT_EQ(client->Call(wire::GetTitleData{.Keys = {"Shop"}})->Data.at("Shop"), "caf\xc3\xa9 \"1\"");
    // The write ids came too: the write sent again is not applied again.
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"GameClassic", "again"}}}, "first"));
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
    EXPECT_FALSE(db::Restore(*server->GetContext().database, folder.Path() / "missing"));
}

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
                if (client->Call(wire::UpdateUserData{.Data = {{"K" + std::to_string(write), std::to_string(number)}}}))
                    ++acknowledged;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(acknowledged, Clients * Writes);
    std::vector<db::Change> changes;
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        changes = *db::ChangesAfter(transaction, 0, 10'000);
        return {};
    }));
    int userData = 0;
    for (std::size_t index = 0; index < changes.size(); ++index) {
        EXPECT_EQ(changes[index].seq, static_cast<std::int64_t>(index + 1)) << "the change table has a gap";
        userData += changes[index].kind == "user_data";
    }
    EXPECT_EQ(userData, Clients * Writes);
}

TEST_P(StorageTest, TheStatementsOfDbMeanTheSameOnBothKinds)
{
    ASSERT_TRUE(server->GetContext().database->Write([](db::Transaction& transaction) -> Status {
        const db::PlayerRow ada = *db::CreatePlayer(transaction, 1000, false);
        const db::PlayerRow bob = *db::CreatePlayer(transaction, 1000, false);
        EXPECT_NE(ada.id, bob.id);
        EXPECT_EQ((*db::FindPlayer(transaction, ada.id))->created, 1000);
        EXPECT_TRUE(db::NoteLogin(transaction, ada.id, 2000));
        EXPECT_EQ((*db::FindPlayer(transaction, ada.id))->lastLogin, 2000);
        EXPECT_EQ(db::ListPlayers(transaction, false)->size(), 1U) << "only those who logged in";

        // A device moves to the player who binds it last, and is unbound only by its own player.
        EXPECT_TRUE(db::BindDevice(transaction, "d1", ada.id));
        EXPECT_TRUE(db::BindDevice(transaction, "d1", bob.id));
        EXPECT_EQ(*db::PlayerOfDevice(transaction, "d1"), bob.id);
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
        EXPECT_EQ(*db::AccountOfIdentityToken(transaction, "t", 4999), "ada");
        EXPECT_FALSE(*db::AccountOfIdentityToken(transaction, "t", 5000));

        EXPECT_TRUE(db::SaveSession(transaction, "s", ada.id, 5000));
        EXPECT_EQ(*db::PlayerOfSession(transaction, "s", 4999), ada.id);
        EXPECT_FALSE(*db::PlayerOfSession(transaction, "s", 5000));

        EXPECT_TRUE(db::KeepWriteAnswer(transaction, ada.id, "w", "{}", 1000));
        EXPECT_TRUE(db::KeepWriteAnswer(transaction, ada.id, "w2", "{}", 3000));
        EXPECT_TRUE(db::ForgetOldWrites(transaction, 2000));
        EXPECT_FALSE(*db::FindWriteAnswer(transaction, ada.id, "w"));
        EXPECT_EQ(*db::FindWriteAnswer(transaction, ada.id, "w2"), "{}");

        const std::int64_t before = *db::LastChange(transaction);
        EXPECT_EQ(*db::AppendChange(transaction, "k", "s", "b", 1), before + 1);
        EXPECT_EQ(*db::AppendChange(transaction, "k", "s", "c", 1), before + 2);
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
        for (const char* key : {"b", "\xc3\xa9", "B", "a", "_", "A1"}) {
            if (Status written = db::WriteShared(transaction, db::Shared::TitleData, key, "authored", false); !written)
                return written;
        }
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
    for (const auto& [key, value] : all)
        if (written.contains(key))
            keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A1", "B", "_", "a", "b", "\xc3\xa9"}));
    EXPECT_EQ(all.at("a"), "operator");
    EXPECT_EQ(all.at("b"), "authored");
}

TEST_P(StorageTest, InstancesMigratingANewDatabaseAtOnceWaitForEachOther)
{
    const std::string address = FreshDatabase("new");
    std::vector<std::thread> instances;
    std::vector<Status> migrated(4);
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
    EXPECT_EQ(steps, db::LatestSchema()) << "a step ran twice";
}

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
                holding.set_value();
                done.get_future().wait();
                return Status{};
            });
        });
        holding.get_future().wait();
        const auto locked = client->Call(wire::UpdateUserData{.Data = {{"A", "2"}}});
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
        limit("1");
        const auto full = client->Call(wire::UpdateUserData{.Data = {{"A", std::string(60'000, 'x')}}});
        EXPECT_EQ(full.Code(), DatabaseFault().Code);
        limit("1073741823");
    } else {
        // Every connection of the server is cut, as when the database restarts.
        ASSERT_TRUE((*other)->Write([](db::Transaction& transaction) -> Status {
            const Result<db::Rows> cut =
                transaction.Run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> "
                                "pg_backend_pid() AND application_name = 'quorvel-server' AND datname = "
                                "current_database()");
            return cut ? Status{} : Error{cut.Message()};
        }));
        // What waited in the pool is cut: a fresh connection serves the request.
        const auto cut = client->Call(wire::UpdateUserData{.Data = {{"A", "2"}}});
        EXPECT_TRUE(cut) << cut.fault->Message;
    }
    // The next request finds the database again.
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"A", "3"}}}));
    EXPECT_EQ(client->Call(wire::GetUserData{.Keys = {"A"}})->Data.at("A"), "3");
}

} // namespace
} // namespace quorvel::server
