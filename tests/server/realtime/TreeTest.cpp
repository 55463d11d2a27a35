/*
 * Drives the server's tree of JSON values from end to end, through the reads, writes, queries and
 * listeners that a game client uses, on each kind of database. Most tests act as one logged-in
 * player whose own record under "users/" it may write, and use direct database writes to set up
 * places such as "groups" and "messages". Refusals are told apart by their error code: Forbidden
 * for what the rules deny, BadRequest for a request that is malformed or not offered. Listener
 * tests replay the events they receive into a local view and compare that view with what the tree
 * should hold. Time comes from the test's own clock where a value depends on it, while waits for
 * background work poll against the steady clock with a limit.
 */
#include "server/db/Tree.h"

#include "engine/storage/Resources.h"
#include "server/ServerFixture.h"
#include "server/db/Groups.h"
#include "server/realtime/Rules.h"
#include "server/realtime/Store.h"
#include "server/realtime/TreeText.h"
#include "wire/Accounts.h"
#include "wire/Errors.h"
#include "wire/Realtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

namespace quorvel::server {
namespace {

using wire::realtime::Path;
using wire::realtime::RealtimeQuery;
using wire::realtime::View;

// Holds one connected client, the player it logged in as and the device it used. A test that needs
// a second client of the same player connects again and logs in with the same device; a login
// without a device gives another player.
class TreeTest : public ServerTest {
protected:
    // The id that the login returns is the key of the player's record, so an empty one would turn
    // each path built from it into a path to "users/" itself. That is why it is asserted before a
    // test body relies on it.
    void Prepare() override
    {
        client = Connect();
        me = client->LoginWithDevice(device);
        ASSERT_FALSE(me.empty());
    }

    // Hands back the whole reply, fault included, for the tests that expect a refusal. Value is
    // the shorter form for reads that must succeed.
    Reply<wire::RealtimeNode> Read(const std::string& path, std::optional<RealtimeQuery> query = {})
    {
        return client->Call(wire::RealtimeRead{.Path = path, .Query = std::move(query)});
    }
    // Null stands for an absent node here, and a failed read gives null too, but the failed read
    // also records a test failure. A null from this helper in a passing test therefore means
    // absent.
    Json Value(const std::string& path)
    {
        const Reply<wire::RealtimeNode> read = Read(path);
        EXPECT_TRUE(read) << path << ": " << (read.fault ? read.fault->Message : "");
        return read ? read->Value : Json{};
    }
    // A refusal fails the test here and also returns false, so that a caller can wrap the call in
    // ASSERT_TRUE and stop before it checks values that were never written.
    bool Set(const std::string& path, Json value)
    {
        const Reply<wire::Nothing> set = client->Call(wire::RealtimeSet{.Path = path, .Value = std::move(value)});
        EXPECT_TRUE(set) << path << ": " << (set.fault ? set.fault->Message : "");
        return bool(set);
    }

    /// Writes records straight to the database, as a rule that allows everything would let a player.
    void Put(std::vector<std::pair<std::string, Json>> sets)
    {
        // The paths are parsed before the transaction begins. Each must be well formed, since the
        // parse result is dereferenced without a check.
        std::vector<std::pair<Path, Json>> parsed;
        for (auto& [path, value] : sets)
            parsed.emplace_back(*Path::Parse(path), std::move(value));
        db::Database& database = *server->GetContext().database;
        // All the sets go into one transaction, so the records of one Put appear together, and a
        // failure of one leaves none of them.
        const Status written = database.Write([&](db::Transaction& transaction) -> Status {
            return WriteRecords(transaction, database.GetKind(), parsed, clock->Now());
        });
        // ASSERT ends only this helper, not the test that called it. The test goes on but is
        // already marked as failed.
        ASSERT_TRUE(written) << written.Message();
    }

    /// Makes the player a member of a backend group of that id, which is what lets it read the team's chat.
    void JoinBackendGroup(const std::string& id)
    {
        // The group is inserted before its member, in the same transaction, so no reader meets one
        // without the other. The player is both the creator and a member with the role "members".
        const Status joined = server->GetContext().database->Write([&](db::Transaction& transaction) -> Status {
            if (const Result<bool> made = db::InsertGroup(transaction, {.id = id, .name = id, .creator = me}); !made)
                return Error{made.Message()};
            return db::PutMember(transaction, id, {.player = me, .role = "members"});
        });
        ASSERT_TRUE(joined) << joined.Message();
    }

    // An empty rest gives the record itself with no slash after it: "users/ID", against
    // "users/ID/a" for "a".
    std::string UserPath(std::string_view rest = {}) const
    {
        return "users/" + me + (rest.empty() ? "" : "/" + std::string(rest));
    }

    // Drawn anew for each test object, so that tests sharing a database do not log in as one
    // another's player, yet constant within a test, so that several clients can be the same
    // player.
    const std::string device = "d0c0ffee" + std::to_string(std::random_device{}()) + "0123456789abcdef";
    std::unique_ptr<TestClient> client;
    std::string me;
};

/// Waits for the listener's next change and applies it to its view.
void Hear(TestClient& client, View& view, std::uint64_t listener)
{
    // Takes exactly one event, whatever it is, so an unexpected event for another listener fails
    // here rather than being skipped. When a check fails the view stays as it was, and the caller
    // runs on with it.
    const std::optional<wire::Event> event = client.NextEvent();
    ASSERT_TRUE(event) << "no event came";
    ASSERT_EQ(event->Channel, "realtime");
    const Result<wire::RealtimeViewChange> change = FromJsonValue<wire::RealtimeViewChange>(event->Body);
    ASSERT_TRUE(change) << change.Message();
    ASSERT_EQ(change->ListenerId, listener);
    ASSERT_EQ(change->Error, "");
    view.Apply(*change);
}

// Covers what a stored value looks like when it is read again, at the record and at nodes inside
// it.
TEST_P(TreeTest, ValuesReadBackAsTheTreeKeepsThem)
{
    // Three members hold nothing and should vanish: "gone" is an empty map, "none" an empty list
    // and "nothing" null. The empty text is a value and must stay.
    ASSERT_TRUE(Set(UserPath(), Parsed(R"({"name":"Ann","empty":"","gone":{},"none":[],"list":[3,"x",true],)"
                                       R"("big":9007199254740993,"team:a-b_c":{"k":1},"nothing":null})")));
    EXPECT_EQ(Value(UserPath()),
              Parsed(R"({"name":"Ann","empty":"","list":[3,"x",true],"big":9007199254740993,"team:a-b_c":{"k":1}})"));
    // 9007199254740993 is 2^53 + 1, which no double can hold; passing through one would give back
    // 9007199254740992.
    EXPECT_EQ(Value(UserPath("big")).AsInteger(), std::optional<std::int64_t>(9007199254740993));
    EXPECT_EQ(Value(UserPath("list")), Parsed(R"([3,"x",true])"));
    // A slash at the end of a path is accepted and changes nothing, while the empty part in
    // "users//x" below makes a path malformed.
    EXPECT_EQ(Value(UserPath("team:a-b_c/k/")), Json(1));

    // A read tells absent from refused.
    EXPECT_TRUE(Value(UserPath("missing")).IsNull());
    // Another user's absent record reads as null without a refusal, so reading under "users" is
    // not limited to one's own record.
    EXPECT_TRUE(Value("users/nobody").IsNull());
    EXPECT_EQ(Read("elsewhere/x").Code(), wire::Errors::Forbidden);
    EXPECT_EQ(Read("users//x").Code(), wire::Errors::BadRequest);

    // Removing the last child of a map removes the map.
    ASSERT_TRUE(Set(UserPath("team:a-b_c/k"), Json{}));
    // "k" was the only child, so the map that held it has no content left and reads as absent,
    // just as an empty map does when it is set.
    EXPECT_TRUE(Value(UserPath("team:a-b_c")).IsNull());
    ASSERT_TRUE(Set(UserPath(), Json{}));
    EXPECT_TRUE(Value(UserPath()).IsNull());
}

// Covers updates that touch several children at once, and shows that they are applied whole or not
// at all.
TEST_P(TreeTest, UpdatesSetEachChildAndRefuseWhatTheRulesDoNot)
{
    ASSERT_TRUE(Set(UserPath(), Parsed(R"({"a":1,"b":{"c":2,"d":3}})")));
    // One update does three things to {"a":1,"b":{"c":2,"d":3}}: null removes "a", the deeper path
    // "b/c" replaces 2 with "two" and leaves "d" alone, and "e" is created.
    const Reply<wire::Nothing> updated = client->Call(wire::RealtimeUpdate{
        .Path = UserPath(), .Children = {{"a", Json{}}, {"b/c", Json("two")}, {"e", Parsed(R"({"f":[1]})")}}});
    ASSERT_TRUE(updated) << updated.fault->Message;
    EXPECT_EQ(Value(UserPath()), Parsed(R"({"b":{"c":"two","d":3},"e":{"f":[1]}})"));

    // Nothing of a refused write is kept, even what the rules would allow on its own.
    const Reply<wire::Nothing> refused = client->Call(
        wire::RealtimeUpdate{.Path = "users", .Children = {{me + "/a", Json(5)}, {"someoneElse/a", Json(5)}}});
    EXPECT_EQ(refused.Code(), wire::Errors::Forbidden);
    // The update before this one removed "a", so null here proves that the permitted half of the
    // refused write, the 5 for the player's own record, was not kept.
    EXPECT_TRUE(Value(UserPath("a")).IsNull());
    EXPECT_EQ(client->Call(wire::RealtimeSet{.Path = "dict/cat", .Value = Json("x")}).Code(), wire::Errors::Forbidden);
    // "b" and "b/c" overlap, so the result would depend on which was applied first. Such an update
    // is refused as malformed, not settled by order.
    EXPECT_EQ(
        client->Call(wire::RealtimeUpdate{.Path = UserPath(), .Children = {{"b", Json(1)}, {"b/c", Json(2)}}}).Code(),
        wire::Errors::BadRequest);
}

// Covers the {".sv":"timestamp"} placeholder, which the server replaces with its own time in
// milliseconds.
TEST_P(TreeTest, ServerTimestampsAreTheServersClockAtCommit)
{
    // Fixes the server's time, so that the stored number can be compared exactly.
    clock->Set(1'800'000'123'456);
    ASSERT_TRUE(Set("servertime", wire::realtime::ServerTimestamp()));
    EXPECT_EQ(Value("servertime"), Json(std::int64_t{1'800'000'123'456}));
    // Anything else at the clock's place is refused: only the server writes the time.
    EXPECT_EQ(client->Call(wire::RealtimeSet{.Path = "servertime", .Value = Json(std::int64_t{5})}).Code(),
              wire::Errors::Forbidden);
    // The placeholder is replaced at any depth within the value being set, here one and two levels
    // below the node, and both get the same time.
    ASSERT_TRUE(Set(UserPath("seen"), Parsed(R"({"at":{".sv":"timestamp"},"deep":{"x":{".sv":"timestamp"}}})")));
    EXPECT_EQ(Value(UserPath("seen")), Parsed(R"({"at":1800000123456,"deep":{"x":1800000123456}})"));
    // A map with the key ".sv" is read as a placeholder and not as data, so an unknown name in it
    // is refused and not stored.
    EXPECT_EQ(client->Call(wire::RealtimeSet{.Path = UserPath("x"), .Value = Parsed(R"({".sv":"other"})")}).Code(),
              wire::Errors::BadRequest);
}

// Covers keys that the server makes for pushes: they must order by write even when the clock does
// not.
TEST_P(TreeTest, PushedKeysSortInTheOrderOfTheirWrites)
{
    std::vector<std::string> keys;
    // Twelve pushes, each with a clock one second earlier than the last. A key made from the time
    // alone would come out in descending order.
    for (int i = 0; i < 12; ++i) {
        // The clock running back must not make a later key sort first.
        clock->Set(1'800'000'000'000 - i * 1000);
        const Reply<wire::RealtimePushed> pushed =
            client->Call(wire::RealtimePush{.Path = UserPath("list"), .Value = Json(i)});
        ASSERT_TRUE(pushed) << pushed.fault->Message;
        EXPECT_TRUE(wire::realtime::IsValidKey(pushed->Key)) << pushed->Key;
        keys.push_back(pushed->Key);
    }
    // is_sorted lets equal neighbours pass, so the search for adjacent equal keys that follows is
    // needed to show that the keys strictly ascend.
    EXPECT_TRUE(std::ranges::is_sorted(keys)) << keys.front() << " .. " << keys.back();
    EXPECT_EQ(std::ranges::adjacent_find(keys), keys.end());
    const Json list = Value(UserPath("list"));
    // Twelve pushed children must form a map; the lookups by key below need one.
    ASSERT_TRUE(list.AsObject());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(list[keys[std::size_t(i)]], Json(i));
}

TEST_P(TreeTest, CompareAndSetWritesOnlyOverWhatItExpected)
{
    // Clients of one player: each write needs an id of its own.
    std::atomic<int> writes = 0;
    // The second argument of Call is the write's id, "cas1", "cas2" and so on. The counter is
    // atomic because the racing threads below all draw their ids from it.
    const auto exchange = [&](TestClient& who, Json expected, Json value) {
        return who.Call(wire::RealtimeCompareAndSet{.Path = UserPath("count"),
                                                    .Expected = std::move(expected),
                                                    .Value = std::move(value)},
                        "cas" + std::to_string(++writes));
    };
    // A null expectation means that the node must be absent, which makes this the way to create it
    // only once.
    Reply<wire::RealtimeCompared> made = exchange(*client, Json{}, Json(1));
    ASSERT_TRUE(made) << made.fault->Message;
    EXPECT_TRUE(made->Committed);
    EXPECT_EQ(made->Current, Json(1));
    // The node now holds 1, so expecting absence fails. That is an answer and not a fault:
    // Committed is false, and Current carries the value the caller should try again from.
    Reply<wire::RealtimeCompared> stale = exchange(*client, Json{}, Json(7));
    ASSERT_TRUE(stale);
    EXPECT_FALSE(stale->Committed);
    EXPECT_EQ(stale->Current, Json(1));
    EXPECT_EQ(Value(UserPath("count")), Json(1));

    // Racing clients of one player, from an absent record: each increment holds once, and none is lost.
    ASSERT_TRUE(Set(UserPath(), Json{}));
    // Four clients with five increments each make 20 commits, which is both the number of
    // successes and the final count.
    constexpr int Clients = 4, Rounds = 5;
    std::vector<std::unique_ptr<TestClient>> clients;
    for (int i = 0; i < Clients; ++i) {
        // All racers log in with the fixture's device and so are the same player, contending for
        // the same "count" under one record.
        clients.push_back(Connect());
        ASSERT_FALSE(clients.back()->LoginWithDevice(device).empty());
    }
    std::atomic<int> committed = 0, failed = 0;
    std::vector<std::thread> threads;
    // Each thread copies its client's pointer, because the loop variable does not outlive its
    // iteration; the rest is captured by reference and lives until the joins. A failure inside a
    // thread is recorded with ADD_FAILURE and ends that thread's work alone.
    for (auto& racer : clients)
        threads.emplace_back([&, who = racer.get()] {
            for (int round = 0; round < Rounds; ++round) {
                // Each round forgets what it knew and starts from null, so once the count exists
                // its first attempt is stale and learns the value. This makes the refused path run
                // even if the threads happen not to overlap.
                Json current;
                // Apart from a round's first, stale try, an attempt fails only when another client
                // has committed since. The others commit 15 times in all, so 50 attempts leave
                // ample room, and a round that did run out would show in the committed total.
                for (int attempt = 0; attempt < 50; ++attempt) {
                    // An absent count is null and has no integer, so it counts as 0 and the first
                    // increment writes 1.
                    const Json next = Json(std::int64_t(current.AsInteger().value_or(0) + 1));
                    const Reply<wire::RealtimeCompared> tried = exchange(*who, current, next);
                    if (!tried) {
                        ADD_FAILURE() << tried.fault->Message;
                        ++failed;
                        return;
                    }
                    if (tried->Committed) {
                        ++committed;
                        break;
                    }
                    // The refusal's own answer is the next expectation; no separate read is
                    // needed.
                    current = tried->Current;
                }
            }
        });
    // Joining comes before the counters are read, and before the clients and the lambda that the
    // threads refer to go away.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(committed, Clients * Rounds);
    EXPECT_EQ(Value(UserPath("count")), Json(std::int64_t{Clients * Rounds}));
}

// Covers which queries are accepted and the exact order and bounds they follow, for children, keys
// and plain values, whole numbers beyond a double's precision included.
TEST_P(TreeTest, OnlyDeclaredQueriesAreServedInTheTreesOrder)
{
    // Two records are there for the edges: D4 has no "groupId", and the name in E5 starts with
    // U+00C4, which lies beyond "z" and so outside the range that ends there.
    Put({{"groups/A1", Parsed(R"({"groupId":"A1","groupName":"apple"})")},
         {"groups/B2", Parsed(R"({"groupId":"B2","groupName":"Banana"})")},
         {"groups/C3", Parsed(R"({"groupId":"C3","groupName":"cherry"})")},
         {"groups/D4", Parsed(R"({"groupName":"date"})")},
         {"groups/E5", Parsed(R"({"groupId":"E5","groupName":"Äpfel"})")}});
    // Returns the keys in the order the reply lists them, so the comparisons below check order as
    // well as membership.
    const auto keys = [&](RealtimeQuery query) {
        const Reply<wire::RealtimeNode> read = Read("groups", std::move(query));
        EXPECT_TRUE(read) << (read.fault ? read.fault->Message : "");
        std::vector<std::string> found;
        for (const auto& [key, child] : wire::realtime::ChildrenOf(read ? read->Value : Json{}))
            found.push_back(key);
        return found;
    };
    using Keys = std::vector<std::string>;
    // Upper case before lower, and a letter beyond ASCII after both, by code point.
    EXPECT_EQ(keys({.OrderBy = "groupName",
                    .StartAt = Json("A"),
                    .EndAt = Json(std::string("z") + "\xEF\xA3\xBF"),
                    .LimitToFirst = 50}),
              (Keys{"B2", "A1", "C3", "D4"}));
    // The bytes EF A3 BF are U+F8FF, a high code point that, put after a prefix, takes in ordinary
    // names beginning with it. From "B" to "b" with that ending are "Banana" and then "apple",
    // since "B" is 0x42 and "a" is 0x61; "cherry" lies past the end.
    EXPECT_EQ(keys({.OrderBy = "groupName", .StartAt = Json("B"), .EndAt = Json("b\xEF\xA3\xBF"), .LimitToFirst = 50}),
              (Keys{"B2", "A1"}));
    // One name, and a range of one name's first letters that other names follow.
    EXPECT_EQ(keys({.OrderBy = "groupId", .StartAt = Json("C3"), .EndAt = Json("C3"), .LimitToFirst = 50}),
              (Keys{"C3"}));
    // The end takes in "cherry", but "date" begins with a later letter and stays out, though the
    // limit of 50 has room for it.
    EXPECT_EQ(keys({.OrderBy = "groupName", .StartAt = Json("c"), .EndAt = Json("c\xEF\xA3\xBF"), .LimitToFirst = 50}),
              (Keys{"C3"}));
    // A record without the child sorts first, before every start.
    EXPECT_EQ(keys({.OrderBy = "groupId", .StartAt = Json("B"), .LimitToFirst = 50}), (Keys{"B2", "C3", "E5"}));
    // The limit cuts the five groups down to the first two keys.
    EXPECT_EQ(keys({.OrderBy = "$key", .LimitToFirst = 2}), (Keys{"A1", "B2"}));
    EXPECT_EQ(keys({.OrderBy = "$key", .StartAt = Json("B2"), .EndAt = Json("D4"), .LimitToFirst = 50}),
              (Keys{"B2", "C3", "D4"}));
    // A bound need not be a key that exists: "C" sorts before "C3", so the range begins there.
    EXPECT_EQ(keys({.OrderBy = "$key", .StartAt = Json("C"), .LimitToFirst = 50}), (Keys{"C3", "D4", "E5"}));

    // A1 and C3 tie at 30 to show that equal values fall back to the order of their keys; a
    // negative number and a fraction check that the order is numeric.
    Put({{"teamTournamentLeaderboard/t1/A1", Json(30)},
         {"teamTournamentLeaderboard/t1/B2", Json(-5)},
         {"teamTournamentLeaderboard/t1/C3", Json(30)},
         {"teamTournamentLeaderboard/t1/D4", Json(2.5)}});
    const Reply<wire::RealtimeNode> board =
        Read("teamTournamentLeaderboard/t1", RealtimeQuery{.OrderBy = "$value", .LimitToFirst = 3});
    ASSERT_TRUE(board);
    // In order the values are -5, 2.5, 30 and 30. The limit of three falls between the tied ones,
    // and A1 gets in ahead of C3 by its key.
    EXPECT_EQ(board->Value, Parsed(R"({"B2":-5,"D4":2.5,"A1":30})"));
    const auto ranked = [&](RealtimeQuery query) {
        const Reply<wire::RealtimeNode> read = Read("teamTournamentLeaderboard/t1", std::move(query));
        EXPECT_TRUE(read) << (read.fault ? read.fault->Message : "");
        return read ? read->Value : Json{};
    };
    // Bounds of one kind and number, of one kind, and of two kinds.
    EXPECT_EQ(ranked({.OrderBy = "$value", .StartAt = Json(30), .EndAt = Json(30), .LimitToFirst = 50}),
              Parsed(R"({"A1":30,"C3":30})"));
    // Of -5, 2.5, 30 and 30, just 2.5 lies from 0 to 3, so a whole-number range must also find a
    // fraction.
    EXPECT_EQ(ranked({.OrderBy = "$value", .StartAt = Json(0), .EndAt = Json(3), .LimitToFirst = 50}),
              Parsed(R"({"D4":2.5})"));
    // Numbers sort before texts, so an end of "z" shuts out no number, and each value from 2.5
    // upwards is in the range.
    EXPECT_EQ(ranked({.OrderBy = "$value", .StartAt = Json(2.5), .EndAt = Json("z"), .LimitToFirst = 50}),
              Parsed(R"({"D4":2.5,"A1":30,"C3":30})"));
    // With no start the range runs from the lowest value, and the end is inclusive: 2.5 itself is
    // returned.
    EXPECT_EQ(ranked({.OrderBy = "$value", .EndAt = Json(2.5), .LimitToFirst = 50}), Parsed(R"({"B2":-5,"D4":2.5})"));
    // Whole numbers that one double stands for keep their order, beside a real of that double.
    Put({{"teamTournamentLeaderboard/t2/A", Json(std::int64_t{9007199254740993})},
         {"teamTournamentLeaderboard/t2/B", Json(std::int64_t{9007199254740992})},
         {"teamTournamentLeaderboard/t2/C", Json(9007199254740992.0)},
         {"teamTournamentLeaderboard/t2/D", Json(std::int64_t{9007199254740994})}});
    // Like the first helper, but over the board whose values crowd around 2^53, where neighbouring
    // whole numbers can share a double.
    const auto big = [&](RealtimeQuery query) {
        const Reply<wire::RealtimeNode> read = Read("teamTournamentLeaderboard/t2", std::move(query));
        EXPECT_TRUE(read) << (read.fault ? read.fault->Message : "");
        std::vector<std::string> found;
        for (const auto& [key, child] : wire::realtime::ChildrenOf(read ? read->Value : Json{}))
            found.push_back(key);
        return found;
    };
    // As doubles A, B and C are all 9007199254740992, so comparing doubles alone would order them
    // by key as A, B, C. Exactly compared, B and C are equal and go by key, A is one more, and D
    // is one more again.
    EXPECT_EQ(big({.OrderBy = "$value", .LimitToFirst = 50}), (Keys{"B", "C", "A", "D"}));
    // A bound rounded to a double would also let in B and C, which equal that double.
    EXPECT_EQ(big({.OrderBy = "$value",
                   .StartAt = Json(std::int64_t{9007199254740993}),
                   .EndAt = Json(std::int64_t{9007199254740993}),
                   .LimitToFirst = 50}),
              (Keys{"A"}));
    // Bounds of one double, apart by their whole numbers; a range that begins among them and ends beyond, and one that
    // runs from beneath them to among them: the whole numbers still bound it, where the doubles differ.
    EXPECT_EQ(big({.OrderBy = "$value",
                   .StartAt = Json(std::int64_t{9007199254740992}),
                   .EndAt = Json(std::int64_t{9007199254740993}),
                   .LimitToFirst = 50}),
              (Keys{"B", "C", "A"}));
    // The end, 1e19, is larger than any signed 64-bit integer and can only be a real, while the
    // start is exact. B and C are one below the start and must stay out although their double
    // equals the start's.
    EXPECT_EQ(big({.OrderBy = "$value",
                   .StartAt = Json(std::int64_t{9007199254740993}),
                   .EndAt = Json(1e19),
                   .LimitToFirst = 50}),
              (Keys{"A", "D"}));
    // The reverse case: the start lies far below the cluster and the end within it. D is one above
    // the end and is left out.
    EXPECT_EQ(big({.OrderBy = "$value",
                   .StartAt = Json(1),
                   .EndAt = Json(std::int64_t{9007199254740993}),
                   .LimitToFirst = 50}),
              (Keys{"B", "C", "A"}));

    // Three refusals, each for its own reason: an ordering that is not declared for "groups", a
    // limit of 51 where 50 is accepted above, and no limit at all.
    for (const RealtimeQuery& refused :
         {RealtimeQuery{.OrderBy = "groupDescription", .LimitToFirst = 10},
          RealtimeQuery{.OrderBy = "$key", .LimitToFirst = 51}, RealtimeQuery{.OrderBy = "$key"}})
        EXPECT_EQ(Read("groups", refused).Code(), wire::Errors::BadRequest) << refused.OrderBy;
}

// Covers a chat's window, which is taken from the end of the keys, the bound on reads without a
// query, and who may read a chat.
TEST_P(TreeTest, TheNewestMessagesAreTheLastOfTheWindow)
{
    std::vector<std::pair<std::string, Json>> messages;
    for (int i = 0; i < 8; ++i)
        messages.emplace_back("messages/T1/m" + std::to_string(i), Json(Json::Object{{"text", Json(i)}}));
    // Only a team's members read its chat: those of its backend group.
    messages.emplace_back("groups/T1", Json(Json::Object{{"groupId", Json("T1")}}));
    Put(messages);
    JoinBackendGroup("T1");
    // The last three of m0 to m7 are m5, m6 and m7, and they come back oldest first, not newest
    // first.
    const Reply<wire::RealtimeNode> window = Read("messages/T1", RealtimeQuery{.OrderBy = "$key", .LimitToLast = 3});
    ASSERT_TRUE(window) << window.fault->Message;
    EXPECT_EQ(window->Value, Parsed(R"({"m5":{"text":5},"m6":{"text":6},"m7":{"text":7}})"));
    // The player may read this chat, so the refusal is about the query: a window from the start is
    // not one that is declared for messages.
    EXPECT_EQ(Read("messages/T1", RealtimeQuery{.OrderBy = "$key", .LimitToFirst = 3}).Code(),
              wire::Errors::BadRequest);
    // Removing above the records reaches each of them.
    Put({{"messages/T1", Json{}}});
    EXPECT_TRUE(Value("messages/T1/m3").IsNull());

    // More records than one answer may gather are read and heard only through a declared query.
    Json::Object many;
    // The loop includes its upper end, so it makes one record more than the most that a single
    // read may gather.
    for (int i = 0; i <= int(realtime::MostRecordsRead); ++i)
        many.emplace_back("m" + std::to_string(i), Json(Json::Object{{"text", Json("hi")}}));
    // The messages and the group's record go in together; the group is needed as well as the
    // membership before the player may read the chat.
    Put({{"messages/T2", Json(std::move(many))}, {"groups/T2", Json(Json::Object{{"groupId", Json("T2")}})}});
    JoinBackendGroup("T2");
    EXPECT_EQ(Read("messages/T2").Code(), wire::Errors::BadRequest);
    EXPECT_EQ(client->Call(wire::RealtimeListen{.ListenerId = 4, .Path = "messages/T2"}).Code(),
              wire::Errors::BadRequest);
    const Reply<wire::RealtimeNode> last = Read("messages/T2", RealtimeQuery{.OrderBy = "$key", .LimitToLast = 500});
    ASSERT_TRUE(last);
    // The last 500 keys by code point ("m999" after "m1000"), the oldest first.
    std::vector<std::string> newest;
    // The expected page is worked out apart from the server: all keys are built, sorted as texts
    // and cut to the last 500. The sort matters, because the order of counting is not the order of
    // the keys.
    for (int i = 0; i <= int(realtime::MostRecordsRead); ++i)
        newest.push_back("m" + std::to_string(i));
    std::ranges::sort(newest);
    newest.erase(newest.begin(), newest.end() - 500);
    std::vector<std::string> paged;
    for (const auto& [key, value] : wire::realtime::ChildrenOf(last->Value))
        paged.push_back(key);
    EXPECT_EQ(paged, newest);
    // Within bounds, by code point too.
    const auto keysOf = [&](const RealtimeQuery& query) {
        // A failed read records a failure and gives no keys, so it cannot pass unseen as an empty
        // window.
        const Reply<wire::RealtimeNode> window = Read("messages/T2", query);
        EXPECT_TRUE(window) << (window ? "" : window.fault->Message);
        std::vector<std::string> keys;
        if (window)
            for (const auto& [key, value] : wire::realtime::ChildrenOf(window->Value))
                keys.push_back(key);
        return keys;
    };
    // "m5" is a prefix of "m50" and so sorts before it, directly after the keys that begin with
    // "m4". The end is inclusive, which makes "m5" the last of the three.
    EXPECT_EQ(keysOf({.OrderBy = "$key", .EndAt = Json("m5"), .LimitToLast = 3}),
              (std::vector<std::string>{"m498", "m499", "m5"}));
    // "m100" directly follows "m10", as "m1000" follows "m100", so two keys lie in the range even
    // though numerically it spans 91.
    EXPECT_EQ(keysOf({.OrderBy = "$key", .StartAt = Json("m10"), .EndAt = Json("m100"), .LimitToLast = 500}),
              (std::vector<std::string>{"m10", "m100"}));
    // Each key here begins with "m", so a start of "n" lies past them all. An empty range is a
    // successful read with no children, not an error.
    EXPECT_EQ(keysOf({.OrderBy = "$key", .StartAt = Json("n"), .LimitToLast = 500}), std::vector<std::string>{});

    // A page of a chat with no messages yet is empty for a member, and refused to anyone else.
    Put({{"groups/T3", Json(Json::Object{{"groupId", Json("T3")}})},
         {"groups/T4", Json(Json::Object{{"groupId", Json("T4")}})}});
    // T3 and T4 both have a group record and no messages; membership in T3 alone is what separates
    // the two reads below.
    JoinBackendGroup("T3");
    const Reply<wire::RealtimeNode> empty = Read("messages/T3", RealtimeQuery{.OrderBy = "$key", .LimitToLast = 500});
    ASSERT_TRUE(empty) << empty.fault->Message;
    EXPECT_TRUE(empty->Value.IsNull()) << empty->Value.Dump();
    // Refused and not shown as empty, so someone outside the team does not learn whether the chat
    // has messages.
    EXPECT_EQ(Read("messages/T4", RealtimeQuery{.OrderBy = "$key", .LimitToLast = 500}).Code(),
              wire::Errors::Forbidden);
}

// Covers the store and the rules directly, below the client's operations, to pin down that a chat
// page costs a single statement.
TEST_P(TreeTest, APageOfATeamsChatAndTheRulesThatAllowItAreOneStatement)
{
    Put({{"groups/T5", Json(Json::Object{{"groupId", Json("T5")}})},
         {"messages/T5/m1", Json(Json::Object{{"text", Json(1)}})},
         {"messages/T5/m2", Json(Json::Object{{"text", Json(2)}})}});
    JoinBackendGroup("T5");
    db::Database& database = *server->GetContext().database;
    const Path chat = *Path::Parse("messages/T5");
    // A read of one statement fails a second one: the rules ask nothing that the page's statement did not read.
    for (const auto& [who, member] : {std::pair{me, true}, std::pair{std::string("stranger"), false}}) {
        // Both results are declared outside the callback so that they can be examined after the
        // read has ended. The optional stays empty if the callback never reaches the page.
        std::optional<Outcome<std::string>> page;
        realtime::Refusal refused;
        const Status read = database.ReadSingle([&](db::Transaction& transaction) -> Status {
            realtime::Store store(transaction, database.GetKind());
            realtime::StoreFacts facts(store, transaction, clock->Now(), nullptr);
            // The order matters: what the rules will ask about the group and this player is named
            // before the page is read, so that the page's statement can bring it along. MayRead
            // comes last and answers from what is already there; asking the database again would
            // fail the whole read.
            store.ReadBeside(*Path::Parse("groups/T5"), "T5", who);
            page = store.ReadText(chat, RealtimeQuery{.OrderBy = "$key", .LimitToLast = 500});
            refused = realtime::MayRead(who, chat, facts);
            return {};
        });
        ASSERT_TRUE(read) << who << ": " << read.Message();
        // The store reads the page for the stranger as well. It knows nothing of permission, so a
        // caller must check the refusal before it hands the text on.
        ASSERT_TRUE(page && *page) << who;
        EXPECT_EQ(**page, R"({"m1":{"text":1},"m2":{"text":2}})");
        // The member must get no refusal and the stranger must get one, from the same steps and
        // the same statement.
        EXPECT_EQ(refused.has_value(), !member) << who << ": " << (refused ? refused->Message : "");
        if (refused)
            EXPECT_EQ(refused->Code, wire::Errors::Forbidden);
    }
}

// Covers a listener's life: the whole value first, then one change for each write that touches it,
// then silence after it stops.
TEST_P(TreeTest, ListenersHearTheWholeViewFirstThenEachChangeUntilTheyStop)
{
    ASSERT_TRUE(Set(UserPath(), Parsed(R"({"a":1,"b":{"c":2}})")));
    ASSERT_TRUE(client->Call(wire::RealtimeListen{.ListenerId = 7, .Path = UserPath()}));
    View view(std::nullopt);
    // This first event is sent for the listening itself; no write has happened since.
    Hear(*client, view, 7);
    EXPECT_EQ(view.Value(), Parsed(R"({"a":1,"b":{"c":2}})"));

    // A listener of an absent node hears it too, at once.
    ASSERT_TRUE(client->Call(wire::RealtimeListen{.ListenerId = 8, .Path = UserPath("absent")}));
    View absent(std::nullopt);
    Hear(*client, absent, 8);
    EXPECT_TRUE(absent.Value().IsNull());
    // Leaves listener 7 as the only one, which is the id that the next call to Hear insists on.
    ASSERT_TRUE(client->Call(wire::RealtimeUnlisten{.ListenerId = 8}));

    // Another client of the same player writes; the change comes before the write's own answer is read.
    auto other = Connect();
    ASSERT_FALSE(other->LoginWithDevice(device).empty());
    // The explicit ids "other1" and "other2" keep this client's writes distinct from those of the
    // first client, which belongs to the same player.
    ASSERT_TRUE(other->Call(wire::RealtimeSet{.Path = UserPath("b/c"), .Value = Json(3)}, "other1"));
    Hear(*client, view, 7);
    EXPECT_EQ(view.Value(), Parsed(R"({"a":1,"b":{"c":3}})"));

    // An id that is still in use on the connection is refused, even for the same path.
    EXPECT_EQ(client->Call(wire::RealtimeListen{.ListenerId = 7, .Path = UserPath()}).Code(), wire::Errors::BadRequest);
    EXPECT_EQ(client->Call(wire::RealtimeListen{.ListenerId = 9, .Path = "elsewhere"}).Code(), wire::Errors::Forbidden);
    EXPECT_EQ(client
                  ->Call(wire::RealtimeListen{
                      .ListenerId = 9, .Path = "groups", .Query = RealtimeQuery{.OrderBy = "x", .LimitToFirst = 5}})
                  .Code(),
              wire::Errors::BadRequest);

    ASSERT_TRUE(client->Call(wire::RealtimeUnlisten{.ListenerId = 7}));
    ASSERT_TRUE(other->Call(wire::RealtimeSet{.Path = UserPath("a"), .Value = Json(2)}, "other2"));
    // Silence can only be tested by waiting, so a passing run spends the full 300 milliseconds
    // here.
    EXPECT_FALSE(client->NextEvent(std::chrono::milliseconds(300))) << "an event came after the listener stopped";
}

// Covers a sign-out while a listener is attached: the connection stays open, but the right to hear
// the record is gone.
TEST_P(TreeTest, APlayerWhoseSessionEndedHearsWhyOnceAndNothingMore)
{
    ASSERT_TRUE(client->Call(wire::RealtimeListen{.ListenerId = 3, .Path = UserPath()}));
    // Takes the initial view off the queue, so that the next event read is the one caused by the
    // write after the sign-out.
    ASSERT_TRUE(client->NextEvent());
    ASSERT_TRUE(client->Call(wire::SignOut{}));
    // A second login with the same device is the same player, so its writes reach the very record
    // that the signed-out client was following.
    auto other = Connect();
    ASSERT_FALSE(other->LoginWithDevice(device).empty());
    ASSERT_TRUE(other->Call(wire::RealtimeSet{.Path = UserPath("a"), .Value = Json(1)}, "after1"));
    const std::optional<wire::Event> event = client->NextEvent();
    ASSERT_TRUE(event);
    const Result<wire::RealtimeViewChange> change = FromJsonValue<wire::RealtimeViewChange>(event->Body);
    ASSERT_TRUE(change);
    // The listener learns that it has ended through a change that carries an error and no data.
    EXPECT_FALSE(change->Error.empty());
    EXPECT_EQ(change->Put.size(), 0u) << "the change itself reached a player who signed out";
    ASSERT_TRUE(other->Call(wire::RealtimeSet{.Path = UserPath("a"), .Value = Json(2)}, "after2"));
    // The error ended the listener, so a second write brings neither data nor another error.
    EXPECT_FALSE(client->NextEvent(std::chrono::milliseconds(300)));
}

// Covers a limited window over changing records: it must refill after a removal and stay quiet
// about what lies outside it.
TEST_P(TreeTest, AWindowThatLosesAChildLetsTheNextOneIn)
{
    // Writes G100 to G154, five more than the limit of 50, so the first window is G100 to G149 and
    // there are records waiting beyond it.
    for (int i = 0; i < 55; ++i)
        Put({{"groups/G" + std::to_string(100 + i), Json(Json::Object{{"groupId", "G" + std::to_string(100 + i)}})}});
    const RealtimeQuery query{.OrderBy = "groupId", .StartAt = Json("G"), .LimitToFirst = 50};
    ASSERT_TRUE(client->Call(wire::RealtimeListen{.ListenerId = 1, .Path = "groups", .Query = query}));
    // A second listener of the same query shares the view.
    auto other = Connect();
    ASSERT_FALSE(other->LoginWithDevice().empty());
    ASSERT_TRUE(other->Call(wire::RealtimeListen{.ListenerId = 2, .Path = "groups", .Query = query}));
    // Each listener gets a view of its own, built with the query, since both event streams must
    // lead to the same window independently.
    View view(query), seen(query);
    Hear(*client, view, 1);
    Hear(*other, seen, 2);
    ASSERT_EQ(view.Entries().size(), 50u);
    EXPECT_EQ(view.Entries().back().first, "G149");

    // Removing the first child leaves 49, so G150 moves in from beyond the end and the window
    // becomes G101 to G150.
    Put({{"groups/G100", Json{}}});
    Hear(*client, view, 1);
    Hear(*other, seen, 2);
    ASSERT_EQ(view.Entries().size(), 50u);
    EXPECT_EQ(view.Entries().front().first, "G101");
    EXPECT_EQ(view.Entries().back().first, "G150");
    EXPECT_EQ(view.Entries(), seen.Entries());

    // A change outside the window is heard by no one.
    Put({{"groups/G154", Parsed(R"({"groupId":"G154","groupName":"x"})")}});
    // G154 lies past the window's end and G120 within it. The next event must be the one for G120:
    // had the write to G154 sent one, Hear would take that first and the name "y" would be
    // missing.
    Put({{"groups/G120", Parsed(R"({"groupId":"G120","groupName":"y"})")}});
    Hear(*client, view, 1);
    EXPECT_EQ(wire::realtime::ValueAt(view.Value(), *Path::Parse("G120/groupName")), Json("y"));
}

// Covers the clearing of online marks, both when a connection closes and when the server instance
// that noted them is no longer running.
TEST_P(TreeTest, PresenceGoesWithTheConnectionAndWithALapsedInstance)
{
    // A member's mark is kept in two forms, a map keyed by player and a list of players, and
    // clearing has to change both.
    Put({{"groups/T1", Parsed(R"({"groupId":"T1","onlineMemberIds_v3":{"p1":1,"p2":1,"p3":1},)"
                              R"("onlineMemberIds_v2":["p1","p2","p3"]})")}});
    const std::string instance = server->Instance();
    // p1 is noted on this client's connection, and p2 under an instance that is not the running
    // server. p3 has marks but no noted presence, so nothing should remove it.
    const Status noted = server->GetContext().database->Write([&](db::Transaction& transaction) -> Status {
        if (Status done = db::NotePresence(transaction, {.instance = instance,
                                                         .connection = std::to_string(client->connectionNumber),
                                                         .player = "p1",
                                                         .record = "groups/T1"});
            !done)
            return done;
        return db::NotePresence(transaction,
                                {.instance = "lapsed", .connection = "1", .player = "p2", .record = "groups/T1"});
    });
    ASSERT_TRUE(noted) << noted.Message();
    // Clearing happens in the background, so the record is polled until it matches. The last value
    // seen is kept to explain a failure.
    const auto waitFor = [&](std::string_view expected) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // The reader needs a connection of its own, because the fixture's client may already be
        // closed when this runs.
        auto reader = Connect();
        reader->LoginWithDevice();
        Json now;
        while (std::chrono::steady_clock::now() < until) {
            const Reply<wire::RealtimeNode> read = reader->Call(wire::RealtimeRead{.Path = "groups/T1"});
            // A failed read counts as null, which matches no expected record, so it is simply
            // tried again until the time is up.
            now = read ? read->Value : Json{};
            if (now == Parsed(expected))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "still " << now.Dump();
    };
    if (OverSockets()) {
        // Only a connection in the process has a number that the test knows: here only the lapsed instance's go.
        waitFor(R"({"groupId":"T1","onlineMemberIds_v3":{"p1":1,"p3":1},"onlineMemberIds_v2":["p1","p3"]})");
        return;
    }
    // As the game does: it follows its own record while it marks itself online.
    ASSERT_TRUE(client->Call(wire::RealtimeListen{.ListenerId = 1, .Path = UserPath()}));

    // Closing takes p1 out of the map and the list, and the lapsed instance's p2 goes as well. The
    // list closes up to ["p3"] and leaves no gap where the others stood.
    client->Close();
    // The closed connection's player goes at once; the lapsed instance's within a lease's renewal.
    waitFor(R"({"groupId":"T1","onlineMemberIds_v3":{"p3":1},"onlineMemberIds_v2":["p3"]})");
}

// Covers a player who is online through two connections: losing one must not show the player as
// offline.
TEST_P(TreeTest, AClosedConnectionLeavesThePresenceThatItsPlayerSetAgainElsewhere)
{
    // Only a connection in the process has a number that the test knows.
    if (OverSockets())
        GTEST_SKIP() << "the closing connection's number is known only in the process";
    const char* const marked = R"({"groupId":"T1","onlineMemberIds_v3":{"p1":1},"onlineMemberIds_v2":["p1"]})";
    Put({{"groups/T1", Parsed(marked)}});
    const std::string instance = server->Instance();
    const std::string closing = std::to_string(client->connectionNumber);
    // p1 marked itself online on the connection that closes, then again on another before the first was cleared.
    db::Database& database = *server->GetContext().database;
    // Two presences for the same player and record, differing in the connection alone. While "new"
    // remains, the marks are still justified.
    const Status noted = database.Write([&](db::Transaction& transaction) -> Status {
        for (const std::string& connection : {closing, std::string("new")})
            if (Status done = db::NotePresence(
                    transaction,
                    {.instance = instance, .connection = connection, .player = "p1", .record = "groups/T1"});
                !done)
                return done;
        return {};
    });
    ASSERT_TRUE(noted) << noted.Message();
    ASSERT_TRUE(client->Call(wire::RealtimeListen{.ListenerId = 1, .Path = UserPath()}));
    client->Close();

    // The closed connection's presence is forgotten in the write that clears it.
    const auto presenceOf = [&](const std::string& connection) {
        // A failed read leaves the count at 0, which would look like a cleared presence, so the
        // failure is also recorded by the check below.
        std::size_t count = 0;
        const Status read = database.Read([&](db::Transaction& transaction) -> Status {
            const Result<std::vector<db::TreePresence>> found = db::PresenceOf(transaction, instance, connection);
            if (!found)
                return Error{found.Message()};
            count = found->size();
            return {};
        });
        EXPECT_TRUE(read) << read.Message();
        return count;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The marks are there before and after the clearing, so reading them too early would prove
    // nothing. The test first waits until the closed connection's presence is gone.
    while (presenceOf(closing) > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(presenceOf(closing), 0u) << "the closed connection's presence was never cleared";
    // The mark that the other connection set stays, and goes when that one closes.
    auto reader = Connect();
    ASSERT_FALSE(reader->LoginWithDevice().empty());
    const Reply<wire::RealtimeNode> read = reader->Call(wire::RealtimeRead{.Path = "groups/T1"});
    ASSERT_TRUE(read) << read.fault->Message;
    // Comparing the dumped texts makes a failure show both records in full.
    EXPECT_EQ(read->Value.Dump(), Parsed(marked).Dump());
    // The clearing must be confined to the closed connection and leave the other one's presence
    // noted.
    EXPECT_EQ(presenceOf("new"), 1u);
}

// Covers the word meanings under "dict", which are served from a resource file and not from the
// tree's records.
TEST_P(TreeTest, WordMeaningsAreReadOnly)
{
    // The meanings are made with the game's resources; a build of the server's tests alone has none to serve.
    if (!Resources::Find("meanings.sqlite"))
        GTEST_SKIP() << "this build made no meanings.sqlite";
    // An unknown word is an absent node: the read succeeds with null, as elsewhere in the tree.
    const Reply<wire::RealtimeNode> read = Read("dict/zzzznotaword");
    ASSERT_TRUE(read) << read.fault->Message;
    EXPECT_TRUE(read->Value.IsNull());
    // The installed file's numbered meanings, in their order.
    const Json sun = Value("dict/sun");
    // Numbered meanings come back as a list and not as a map keyed by number, and the size is
    // checked only once it is known to be one.
    ASSERT_TRUE(sun.AsArray()) << sun.Dump();
    EXPECT_EQ(sun.AsArray()->size(), 3u);
    // Meanings can be read but not followed: the listener is refused with BadRequest, where the
    // attempt to write one in the update test gets Forbidden.
    EXPECT_EQ(client->Call(wire::RealtimeListen{.ListenerId = 1, .Path = "dict/cat"}).Code(), wire::Errors::BadRequest);
}

// TEST_P bodies run only for the parameters they are instantiated with, which happens here, so
// each test above must hold on both kinds of database.
QUORVEL_ON_BOTH_KINDS(TreeTest);

} // namespace
} // namespace quorvel::server
