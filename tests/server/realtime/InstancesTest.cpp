/*
 * Runs a second server beside the fixture's own on one database and drives both with real clients,
 * to check what happens when both write the same data at once. Each test logs several clients in
 * as one player through a shared device id, lets one writer thread per instance loose, and joins
 * the threads before it judges the events heard or ends. The first test compares what listeners
 * heard with a replay of the change table, the second reads the record back each round, and the
 * third folds the events into a client-side view. Listeners must take in their first whole view
 * before any writer starts, or the later counts would be off by one.
 */
#include "engine/storage/Resources.h"
#include "server/ServerFixture.h"
#include "server/db/Changes.h"
#include "server/realtime/Store.h"
#include "wire/Groups.h"
#include "wire/Realtime.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <barrier>
#include <thread>

// Two instances on one PostgreSQL, writers on both at once: every listener, on either instance, hears the same
// changes in the same order, which is the order of their commits in the change table.

namespace quorvel::server {
namespace {

using TreeInstancesTest = ServerTest;

TEST_P(TreeInstancesTest, ListenersOnEitherInstanceHearEveryChangeInCommitOrder)
{
    // The skip returns from the test, so on the other kind no second instance is started.
    if (Kind() != db::Kind::Postgres)
        GTEST_SKIP() << "many instances share a PostgreSQL database";
    std::unique_ptr<Server> other = StartInstance();
    ASSERT_TRUE(other);
    Server* instances[] = {server.get(), other.get()};

    const std::string device = "0123456789abcdef0123456789abcdef";
    // Declared after the second instance, so the clients are destroyed before it when the test
    // leaves early. Listeners 0 and 1 are on the first instance, 2 and 3 on the second, which is
    // why l / 2 names the instance below.
    std::vector<std::unique_ptr<TestClient>> listeners, writers;
    std::string player;
    for (Server* instance : instances) {
        for (int i = 0; i < 2; ++i) {
            listeners.push_back(ConnectTo(*instance));
            player = listeners.back()->LoginWithDevice(device);
            ASSERT_FALSE(player.empty());
        }
        writers.push_back(ConnectTo(*instance));
        // The same device must give the same player on both instances, otherwise the writers would
        // be changing a record other than the one listened to.
        ASSERT_EQ(writers.back()->LoginWithDevice(device), player);
    }
    const std::string record = "users/" + player;
    for (auto& listener : listeners) {
        ASSERT_TRUE(listener->Call(wire::RealtimeListen{.ListenerId = 1, .Path = record}));
        ASSERT_TRUE(listener->NextEvent()) << "no whole view";
    }
    // The last change before the writers start. The replay begins after it, so changes made by the
    // logins are not counted among the 80 writes.
    std::int64_t from = 0;
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        const Result<std::int64_t> last = db::LastChange(transaction);
        from = last.ValueOr(0);
        // A failed query becomes an error that fails the assertion, so the 0 put in its place is
        // never used as a starting point.
        return last ? Status{} : Error{last.Message()};
    }));

    constexpr int Writes = 40;
    std::vector<std::thread> threads;
    // The index is captured by value because the loop moves on while the threads run; everything
    // else is captured by reference and must outlive the joins.
    for (std::size_t w = 0; w < writers.size(); ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < Writes; ++i) {
                // Each writer counts up in a child of its own and both overwrite "last", so a lost
                // update shows in the counters while the shared child makes the text depend on the
                // commit order.
                const auto written = writers[w]->Call(
                    wire::RealtimeUpdate{.Path = record,
                                         .Children = {{"w" + std::to_string(w), Json(i)}, {"last", Json(int(w))}}},
                    "w" + std::to_string(w) + "-" + std::to_string(i));
                EXPECT_TRUE(written) << written.fault->Message;
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    // The order of the commits, as the change table has it: each change applied to the record as the one before left
    // it.
    std::vector<std::string> committed;
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        const Result<std::vector<db::Change>> changes = db::ChangesAfter(transaction, from, 10'000);
        if (!changes)
            return Error{changes.Message()};
        Json value;
        // Other kinds of change and other records are skipped. The value carries over from one
        // change to the next, so each dump is the whole record after that commit.
        for (const db::Change& change : *changes)
            if (const auto tree = realtime::ChangeOf(change.subject, change.body);
                change.kind == realtime::ChangeKind && tree && tree->record.Text() == record) {
                value = realtime::AppliedAt(value, {}, *tree);
                committed.push_back(value.Dump());
            }
        return {};
    }));
    ASSERT_EQ(committed.size(), std::size_t(Writes) * writers.size());
    // Each commit is one write further than the one before: none overwrote another's, not even the first two, which
    // both made the record.
    for (std::size_t at = 0; at < committed.size(); ++at) {
        const Json value = *Json::Parse(committed[at]);
        std::int64_t written = 0;
        // A counter at i stands for i + 1 writes, and an absent one for -1 + 1 = 0. With w0 at 3
        // and w1 not yet written the sum is 4, which must be found at index 3.
        for (std::size_t w = 0; w < writers.size(); ++w)
            written += value["w" + std::to_string(w)].AsInteger().value_or(-1) + 1;
        EXPECT_EQ(written, std::int64_t(at) + 1) << "commit " << at << ": " << committed[at];
    }

    for (std::size_t l = 0; l < listeners.size(); ++l) {
        std::vector<std::string> heard;
        while (heard.size() < committed.size()) {
            const std::optional<wire::Event> event = listeners[l]->NextEvent();
            ASSERT_TRUE(event) << "listener " << l << " heard " << heard.size() << " of " << committed.size();
            const Result<wire::RealtimeViewChange> change = FromJsonValue<wire::RealtimeViewChange>(event->Body);
            ASSERT_TRUE(change);
            ASSERT_TRUE(change->Put.contains(""));
            // Dumped the same way as the replayed value, since the two are compared as text: an
            // event must carry the whole record, not just the children written.
            heard.push_back(change->Put.at("").Dump());
        }
        // Equal vectors mean the same states in the same order, so a skipped, repeated or swapped
        // change fails here.
        EXPECT_EQ(heard, committed) << "listener " << l << " on instance " << l / 2;
    }
    other->Stop();
}

TEST_P(TreeInstancesTest, WritersOnTwoInstancesWhoMakeARecordAtOnceLoseNothing)
{
    if (Kind() != db::Kind::Postgres)
        GTEST_SKIP() << "many instances share a PostgreSQL database";
    std::unique_ptr<Server> other = StartInstance();
    ASSERT_TRUE(other);

    const std::string device = "0123456789abcdef0123456789abcdee";
    std::vector<std::unique_ptr<TestClient>> writers;
    writers.push_back(ConnectTo(*server));
    const std::string player = writers.back()->LoginWithDevice(device);
    ASSERT_FALSE(player.empty());
    writers.push_back(ConnectTo(*other));
    ASSERT_EQ(writers.back()->LoginWithDevice(device), player);
    const std::string record = "users/" + player;

    // Round after round the record is gone, and a writer on each instance sets a child of it at the same moment.
    constexpr int Rounds = 30;
    // One place for each writer. Both threads must arrive three times a round, or the other waits
    // forever.
    std::barrier together(2);
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < writers.size(); ++w)
        threads.emplace_back([&, w] {
            for (int round = 0; round < Rounds; ++round) {
                if (w == 0) {
                    // Setting null removes the record. In round 0 there may be nothing to remove,
                    // and the call must still succeed.
                    const auto removed = writers[w]->Call(wire::RealtimeSet{.Path = record, .Value = Json{}},
                                                          "gone-" + std::to_string(round));
                    EXPECT_TRUE(removed) << removed.fault->Message;
                }
                // Neither writer goes on until the removal is answered, so both find the record
                // gone and compete to make it.
                together.arrive_and_wait();
                const auto written =
                    writers[w]->Call(wire::RealtimeSet{.Path = record + "/w" + std::to_string(w), .Value = Json(round)},
                                     "made-" + std::to_string(w) + "-" + std::to_string(round));
                EXPECT_TRUE(written) << written.fault->Message;
                // Both writes are answered before the read, so a missing child is a lost write and
                // not a late one.
                together.arrive_and_wait();
                if (w == 0) {
                    const auto read = writers[w]->Call(wire::RealtimeRead{.Path = record});
                    ASSERT_TRUE(read) << read.fault->Message;
                    // The round number is the value, so in round 7 both children must read 7; a 6
                    // would be left over from the round before.
                    EXPECT_EQ(read->Value["w0"], Json(round)) << "round " << round << ": " << read->Value.Dump();
                    EXPECT_EQ(read->Value["w1"], Json(round)) << "round " << round << ": " << read->Value.Dump();
                }
                together.arrive_and_wait();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    other->Stop();
}

TEST_P(TreeInstancesTest, MessagesPushedThroughBothInstancesAtOnceSortInTheOrderOfTheirCommits)
{
    if (Kind() != db::Kind::Postgres)
        GTEST_SKIP() << "many instances share a PostgreSQL database";
    std::unique_ptr<Server> other = StartInstance();
    ASSERT_TRUE(other);
    Server* instances[] = {server.get(), other.get()};

    // A team of one, whose leader chats from a client on each instance and listens on each.
    const std::string device = "0123456789abcdef0123456789abcded";
    std::vector<std::unique_ptr<TestClient>> writers, listeners;
    std::string player;
    for (Server* instance : instances) {
        writers.push_back(ConnectTo(*instance));
        player = writers.back()->LoginWithDevice(device);
        ASSERT_FALSE(player.empty());
        listeners.push_back(ConnectTo(*instance));
        ASSERT_EQ(listeners.back()->LoginWithDevice(device), player);
    }
    const auto made = writers[0]->Call(wire::CreateGroup{.GroupName = "Larks"}, "made");
    ASSERT_TRUE(made) << made.fault->Message;
    const std::string gid = made->Group.Id;
    // Doubled braces in the format string print as single ones, and the numbered places let the
    // player's id serve both as admin and as member key.
    const auto team = writers[0]->Call(
        wire::RealtimeSet{.Path = "groups/" + gid,
                          .Value =
                              *Json::Parse(fmt::format(R"({{"groupId":"{0}","groupName":"Larks","groupAdminId":"{1}",
            "memberIds_v2":{{"{1}":{2}}},"timestamp":{3}}})",
                                                       gid, player, clock->Now() / 1000, clock->Now()))},
        "team");
    ASSERT_TRUE(team) << team.fault->Message;
    // The window of 500 is wider than the 60 messages pushed, so none drops out of it and every
    // event can be required to be an addition.
    const wire::realtime::RealtimeQuery page{.OrderBy = "$key", .LimitToLast = 500};
    for (auto& listener : listeners) {
        ASSERT_TRUE(listener->Call(wire::RealtimeListen{.ListenerId = 1, .Path = "messages/" + gid, .Query = page}));
        ASSERT_TRUE(listener->NextEvent()) << "no whole view";
    }

    constexpr int Messages = 30;
    std::barrier together(2);
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < writers.size(); ++w)
        threads.emplace_back([&, w] {
            // Waited on once only: the writers start together and then push at their own pace.
            together.arrive_and_wait();
            for (int i = 0; i < Messages; ++i) {
                const auto pushed = writers[w]->Call(
                    wire::RealtimePush{
                        .Path = "messages/" + gid,
                        .Value = *Json::Parse(fmt::format(R"({{"senderNickname":"n","senderUserId":"{}","text":"{}-{}",
                        "time":"t","timestamp":{{".sv":"timestamp"}},"messageType":0}})",
                                                          player, w, i))},
                    fmt::format("push-{}-{}", w, i));
                EXPECT_TRUE(pushed) << pushed.fault->Message;
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    // Every listener, on either instance, hears each message come in once, its key after the keys before it: the
    // newest of the window is always the last committed.
    for (std::size_t l = 0; l < listeners.size(); ++l) {
        // Starts empty, as the chat was when the listeners took their first view, and uses the
        // query they listened with, so that it windows the changes as they asked.
        wire::realtime::View view(page);
        std::vector<std::string> added;
        // Counts children and not events, so a change that brings several messages is counted in
        // full.
        while (added.size() < std::size_t(Messages) * writers.size()) {
            const std::optional<wire::Event> event = listeners[l]->NextEvent();
            ASSERT_TRUE(event) << "listener " << l << " heard " << added.size() << " messages";
            const Result<wire::RealtimeViewChange> change = FromJsonValue<wire::RealtimeViewChange>(event->Body);
            ASSERT_TRUE(change);
            for (const wire::realtime::ChildEvent& child : view.Apply(*change)) {
                ASSERT_EQ(child.kind, wire::realtime::ChildEvent::Kind::Added) << child.key;
                // Strictly less, so a repeated key fails as well as one out of order. Checking
                // neighbours is enough: 60 ascending keys are 60 different messages.
                ASSERT_TRUE(added.empty() || added.back() < child.key)
                    << "listener " << l << " heard " << child.key << " after " << added.back();
                added.push_back(child.key);
            }
        }
    }
    other->Stop();
}

QUORVEL_ON_BOTH_KINDS(TreeInstancesTest);

} // namespace
} // namespace quorvel::server
