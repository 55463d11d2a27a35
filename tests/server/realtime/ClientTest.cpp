/*
 * Drives a ServerRealtimeDatabase through a ServerBackend against the fixture's server and checks
 * what the caller's callbacks hear. Prepare builds the link, the backend and the database in that
 * order, then logs in, so that each test starts with a player and a path of their own. Answers
 * come back through callbacks while the main thread's posted work is run, so a test starts a call
 * and then pumps until a local variable shows the answer. The tests cover plain writes and reads,
 * racing transactions, listeners and their detaching, a broken link, and a chat too large for one
 * frame, the last also over a socket.
 */
#include "engine/core/MainThread.h"
#include "platform/local/ServerBackend.h"
#include "platform/local/ServerRealtimeDatabase.h"
#include "server/LinkTransport.h"
#include "server/ServerFixture.h"
#include "server/realtime/TreeText.h"
#include "wire/Accounts.h"
#include "wire/Groups.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <thread>

// The game's realtime client against the real server, in the process, over a link that the test can break.

namespace quorvel::server {
namespace {

class ClientTest : public ServerTest {
protected:
    void Prepare() override
    {
        // The raw pointer is taken before the move, since the backend owns the link from then on
        // and the tests still need to break and reconnect it.
        auto owned = std::make_unique<LinkTransport>(*server);
        transport = owned.get();
        backend = std::make_shared<ServerBackend>(std::move(owned), ServerBackend::Options{});
        database = std::make_unique<ServerRealtimeDatabase>(backend);
        bool done = false;
        backend->Call(owner, wire::LoginWithDevice{.DeviceId = "0123456789abcdef0123456789abcdef"},
                      [&](const BackendAnswer<wire::Login>& login) {
                          ASSERT_TRUE(login) << login.fault.Message;
                          done = true;
                      });
        // Nothing below may run before the login has answered: PlayerId is read only afterwards,
        // and the paths of the tests are built from it.
        ASSERT_TRUE(Pump([&] { return done; }));
        me = "users/" + backend->PlayerId();
    }
    void TearDown() override
    {
        // The reverse of the order in Prepare: the database is built on the backend, and the
        // backend's link refers to the fixture's server, so both go before the base class tears
        // down.
        database.reset();
        backend.reset();
        ServerTest::TearDown();
    }

    /// Runs the main thread's posted work until `done`, or for a few seconds.
    static bool Pump(const std::function<bool()>& done, std::chrono::milliseconds most = std::chrono::seconds(10))
    {
        // A steady clock, so that a change of the machine's time neither cuts the wait short nor
        // stretches it.
        const auto until = std::chrono::steady_clock::now() + most;
        while (std::chrono::steady_clock::now() < until) {
            RunPostedActions();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One last run after the deadline, so that work posted during the final sleep still
        // counts. A `done` that is always false makes the function a plain wait of `most`, which
        // the tests use to show that nothing more arrives.
        RunPostedActions();
        return done();
    }

    // Turns a write with a callback into one that blocks: `write` gets the callback to pass on,
    // and the status it receives is returned. If no answer comes in time the test is marked as
    // failed and an error is returned, so a caller's ASSERT_TRUE stops there too.
    Status Written(const std::function<void(RealtimeDatabase::Done)>& write)
    {
        std::optional<Status> status;
        write([&](const Status& written) { status = written; });
        EXPECT_TRUE(Pump([&] { return status.has_value(); }));
        return status.value_or(Error{"no answer"});
    }

    // The same for a single read. A node that is absent gives a success holding null, while a
    // refused read gives a failure, so callers can tell the two apart.
    Result<Json> ReadBack(const std::string& path)
    {
        std::optional<Result<Json>> read;
        database->ReadOnce(owner, path, [&](const Result<Json>& node) { read = node; });
        EXPECT_TRUE(Pump([&] { return read.has_value(); }));
        return read.value_or(Error{"no answer"});
    }

    Lifetime owner;
    // Not owned: it points into the backend and is valid only as long as the backend lives.
    LinkTransport* transport = nullptr;
    std::shared_ptr<ServerBackend> backend;
    std::unique_ptr<ServerRealtimeDatabase> database;
    // The player's own record, as "users/" and the id with no slash at the end, so tests append
    // "/child".
    std::string me;
};

TEST_P(ClientTest, WritesReadsPushesAndTransactionsReachTheServer)
{
    ASSERT_TRUE(Written([&](auto done) {
        database->Set(owner, me, Json(Json::Object{{"name", "Ann"}, {"n", 1}}), done);
    }));
    // An update touches only the children it names: null takes `n` out, `seen` gets the server's
    // time, and `name` stays, so {"name","n"} becomes {"name","seen"}.
    ASSERT_TRUE(Written([&](auto done) {
        database->Update(owner, me, Json::Object{{"n", Json{}}, {"seen", RealtimeDatabase::ServerTimestamp()}}, done);
    }));
    Result<Json> read = ReadBack(me);
    ASSERT_TRUE(read) << read.Message();
    // An exact match of the time works because the server stamps from the same test clock that is
    // read here.
    EXPECT_EQ(read->Dump(), Json(Json::Object{{"name", "Ann"}, {"seen", clock->Now()}}).Dump());
    EXPECT_TRUE(ReadBack(me + "/nothing")->IsNull());
    EXPECT_FALSE(ReadBack("elsewhere/x")) << "a refused read is a failure, not an absent node";

    // Two layers: the optional tells whether an answer came, the result inside whether the push
    // succeeded. Hence the double dereference for the new key below.
    std::optional<Result<std::string>> key;
    database->Push(owner, me + "/list", Json("first"), [&](const Result<std::string>& pushed) { key = pushed; });
    ASSERT_TRUE(Pump([&] { return key.has_value(); }));
    ASSERT_TRUE(*key) << key->Message();
    EXPECT_EQ(*ReadBack(me + "/list/" + **key), Json("first"));

    // Two transactions at once on one counter: the second runs again over the first's value.
    int calls = 0;
    // An absent counter is null, which counts as 0, so the first run on it gives 1.
    const auto increment = [&](const Json& current) -> std::optional<Json> {
        ++calls;
        return Json(std::int64_t(current.AsInteger().value_or(0) + 1));
    };
    // Both are started before anything is pumped, so that they overlap. Waiting for the first
    // before starting the second would leave no race to test.
    std::optional<Status> first, second;
    database->RunTransaction(owner, me + "/count", increment, [&](const Status& done) { first = done; });
    database->RunTransaction(owner, me + "/count", increment, [&](const Status& done) { second = done; });
    ASSERT_TRUE(Pump([&] { return first && second; }));
    EXPECT_TRUE(*first) << first->Message();
    EXPECT_TRUE(*second) << second->Message();
    EXPECT_EQ(*ReadBack(me + "/count"), Json(std::int64_t{2}));
    // Each transaction runs its function at least once, which makes two calls; the one that lost
    // adds a third. Together with the final count of 2 this shows that neither increment was lost.
    EXPECT_GE(calls, 3) << "the transaction that lost the race did not run again";
}

TEST_P(ClientTest, ListenersHearTheirViewThenChangesUntilDetachedAndErrorsOnce)
{
    // Both children exist before the listener attaches, so its first view has something to report
    // as added.
    for (const char* child : {"a", "b"})
        ASSERT_TRUE(Written([&](auto done) { database->Set(owner, me + "/" + child, Json(child), done); }));

    // One list for all the child events and errors, each marked by its first character, so that
    // comparing the list checks their order as well and an unexpected error shows up in it.
    std::vector<std::string> heard;
    std::vector<Json> values;
    RealtimeDatabase::Listening listening =
        database->Listen(owner, me, std::nullopt,
                         {.onValue = [&](const Json& node) { values.push_back(node); },
                          .onChildAdded = [&](const std::string& key, const Json&) { heard.push_back("+" + key); },
                          .onChildChanged = [&](const std::string& key,
                                                const Json& child) { heard.push_back("~" + key + child.Dump()); },
                          .onChildRemoved = [&](const std::string& key) { heard.push_back("-" + key); },
                          .onError = [&](const std::string& message) { heard.push_back("!" + message); }});
    // The wait is for the value alone, yet both additions must be in the list by then: the
    // children of a view are reported before its value.
    ASSERT_TRUE(Pump([&] { return values.size() == 1; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"+a", "+b"}));

    // Each write brings one child event and one whole value, so the count goes from 1 to 3: `a` is
    // changed, then null removes `b`.
    ASSERT_TRUE(Written([&](auto done) { database->Set(owner, me + "/a", Json(Json::Object{{"x", 1}}), done); }));
    ASSERT_TRUE(Written([&](auto done) { database->Set(owner, me + "/b", Json{}, done); }));
    ASSERT_TRUE(Pump([&] { return values.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"+a", "+b", R"(~a{"x":1})", "-b"}));
    EXPECT_EQ(values.back().Dump(), R"({"a":{"x":1}})");

    // An absent node is heard at once, as null.
    std::optional<Json> absent;
    RealtimeDatabase::Listening nothing =
        database->Listen(owner, me + "/absent", std::nullopt, {.onValue = [&](const Json& node) { absent = node; }});
    ASSERT_TRUE(Pump([&] { return absent.has_value(); }));
    EXPECT_TRUE(absent->IsNull());

    // The write after the reset is answered before the wait begins, so a listener still attached
    // would have had time to hear it.
    listening.Reset();
    ASSERT_TRUE(Written([&](auto done) { database->Set(owner, me + "/c", Json(3), done); }));
    Pump([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(values.size(), 3u) << "a detached listener heard a change";

    // The second, short wait gives a repeated error the time to arrive; without it the count of 1
    // would prove little.
    int errors = 0;
    std::optional<Json> refused;
    RealtimeDatabase::Listening elsewhere = database->Listen(
        owner, "elsewhere", std::nullopt,
        {.onValue = [&](const Json& node) { refused = node; }, .onError = [&](const std::string&) { ++errors; }});
    ASSERT_TRUE(Pump([&] { return errors > 0; }));
    Pump([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(errors, 1);
    // No value at all, not even null: a refused listener must not look like one on an absent node.
    EXPECT_FALSE(refused);
}

TEST_P(ClientTest, ListenersAttachAgainAfterTheLinkComesBack)
{
    ASSERT_TRUE(Written([&](auto done) { database->Set(owner, me + "/a", Json(1), done); }));
    // Values and errors share the list, so the exact sizes checked below also show that losing the
    // link is not reported as an error.
    std::vector<std::string> heard;
    RealtimeDatabase::Listening listening =
        database->Listen(owner, me, std::nullopt,
                         {.onValue = [&](const Json& node) { heard.push_back(node.Dump()); },
                          .onError = [&](const std::string& message) { heard.push_back("!" + message); }});
    ASSERT_TRUE(Pump([&] { return heard.size() == 1; }));

    transport->Break();
    // Written by another client of the same player while this one is away.
    auto other = Connect();
    // The same device id as in Prepare logs in the same player, which is what lets this client
    // write under `me`.
    ASSERT_FALSE(other->LoginWithDevice("0123456789abcdef0123456789abcdef").empty());
    ASSERT_TRUE(other->Call(wire::RealtimeSet{.Path = me + "/a", .Value = Json(2)}, "away1"));
    Pump([] { return false; }, std::chrono::milliseconds(100));
    // Still the first value: with the link down the change has not reached the listener.
    EXPECT_EQ(heard.size(), 1u);

    transport->Connect();
    // The test does not call Listen again. The current value, 2, arrives by itself once the link
    // is back.
    ASSERT_TRUE(Pump([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard.back(), R"({"a":2})");
    // A further write shows that the listener is attached again for good, rather than having had
    // its value read once.
    ASSERT_TRUE(other->Call(wire::RealtimeSet{.Path = me + "/a", .Value = Json(3)}, "away2"));
    ASSERT_TRUE(Pump([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard.back(), R"({"a":3})");
}

TEST_P(ClientTest, AFullChatOfFullMessagesArrivesWholeInProcessAndOverASocket)
{
    // A team of the player's, with a chat of 500 messages of 1 KiB each (a text of 200 characters, most of four bytes):
    // twice what one frame holds.
    std::optional<std::string> team;
    backend->Call(owner, wire::CreateGroup{.GroupName = "Owls"},
                  [&](const BackendAnswer<wire::CreateGroupResult>& made) { team = made ? made->Group.Id : ""; });
    ASSERT_TRUE(Pump([&] { return team.has_value(); }));
    ASSERT_FALSE(team->empty());
    const std::string player = backend->PlayerId();
    // 197 characters of four bytes and the three digits put before them make 200 characters in 791
    // bytes.
    std::string text;
    for (int i = 0; i < 197; ++i)
        text += "\xf0\x9f\xa6\x89";
    const auto message = [&](int n) {
        return Json(Json::Object{{"messageType", Json(0)},
                                 {"senderNickname", Json(std::string(18, 'N'))},
                                 {"senderUserId", Json(player)},
                                 {"text", Json(fmt::format("{:03}", n) + text)},
                                 {"time", Json("12:00")},
                                 {"timestamp", Json(clock->Now() + n)},
                                 {"pad", Json(std::string(72, 'p'))}});
    };
    // Padded with zeros so that the order of the keys as text is the order of the numbers: m009
    // comes before m010, where m9 would come after m10.
    const auto key = [](int n) { return fmt::format("m{:03}", n); };
    // The team's record goes first and names the player as a member, followed by the 500 messages,
    // m000 to m499.
    std::vector<std::pair<wire::realtime::Path, Json>> sets{
        {*wire::realtime::Path::Parse("groups/" + *team),
         Json(Json::Object{{"groupId", Json(*team)}, {"memberIds_v2", Json(Json::Object{{player, Json(1)}})}})}};
    for (int n = 0; n < 500; ++n)
        sets.emplace_back(*wire::realtime::Path::Parse("messages/" + *team + "/" + key(n)), message(n));
    // Checks the size that the test rests on. The number always takes three digits in the text, so
    // one message stands for the others.
    EXPECT_GE(message(499).Dump().size(), 1000u);
    EXPECT_LE(message(499).Dump().size(), 1024u);
    db::Database& store = *server->GetContext().database;
    // Writes straight into the server's store, a whole batch in one transaction, instead of
    // sending 500 requests. It takes a span so that the single message further down can go the
    // same way.
    const auto put = [&](std::span<const std::pair<wire::realtime::Path, Json>> these) {
        const Status written = store.Write([&](db::Transaction& transaction) -> Status {
            return WriteRecords(transaction, store.GetKind(), these, clock->Now());
        });
        ASSERT_TRUE(written) << written.Message();
    };
    put(sets);

    // The game's own client, in the process and on a socket of its own.
    if (!front)
        StartFront();
    const Result<SocketAddress> address = SocketAddress::Parse(FrontAddress());
    ASSERT_TRUE(address);
    auto socketBackend = std::make_shared<ServerBackend>(std::make_unique<SocketTransport>(*address, SocketOptions()),
                                                         ServerBackend::Options{});
    bool in = false;
    // Again the same device, so both clients are the same player and may be compared on the same
    // chat.
    socketBackend->Call(owner, wire::LoginWithDevice{.DeviceId = "0123456789abcdef0123456789abcdef"},
                        [&](const BackendAnswer<wire::Login>& login) {
                            ASSERT_TRUE(login) << login.fault.Message;
                            in = true;
                        });
    ASSERT_TRUE(Pump([&] { return in; }));
    ServerRealtimeDatabase overSocket(socketBackend);

    struct Heard {
        Json value;
        int values = 0;
        int added = 0;
        std::string error;
    };
    RealtimeDatabase::Query window;
    window.LimitToLast = 500;
    std::vector<RealtimeDatabase::Listening> listening;
    // Sized before the callbacks are made and never resized, since they hold a reference to it and
    // find their entry by index. The index is captured by value because the loop moves on.
    std::vector<Heard> heard(2);
    ServerRealtimeDatabase* clients[] = {database.get(), &overSocket};
    for (std::size_t i = 0; i < 2; ++i)
        listening.push_back(
            clients[i]->Listen(owner, "messages/" + *team, window,
                               {.onValue =
                                    [&heard, i](const Json& node) {
                                        heard[i].value = node;
                                        ++heard[i].values;
                                    },
                                .onChildAdded = [&heard, i](const std::string&, const Json&) { ++heard[i].added; },
                                .onError = [&heard, i](const std::string& why) { heard[i].error = why; }}));
    ASSERT_TRUE(Pump([&] { return heard[0].values > 0 && heard[1].values > 0; }));
    for (const Heard& one : heard) {
        EXPECT_EQ(one.error, "");
        // However many frames the chat took, the listener must hear one value with all 500
        // children, not a value for each part.
        EXPECT_EQ(one.values, 1);
        EXPECT_EQ(one.added, 500);
        const wire::realtime::Children children = wire::realtime::ChildrenOf(one.value);
        ASSERT_EQ(children.size(), 500u);
        EXPECT_EQ(children.front().first, key(0));
        EXPECT_EQ(children.front().second.Dump(), message(0).Dump());
        EXPECT_EQ(children.back().first, key(499));
        EXPECT_EQ(children.back().second.Dump(), message(499).Dump());
    }

    // The next message enters at the end, and the oldest leaves.
    const std::pair<wire::realtime::Path, Json> next{*wire::realtime::Path::Parse("messages/" + *team + "/" + key(500)),
                                                     message(500)};
    put(std::span(&next, 1));
    // The window keeps its 500 children and slides by one, from m000 to m499 before to m001 to
    // m500 now.
    ASSERT_TRUE(Pump([&] { return heard[0].values == 2 && heard[1].values == 2; }));
    for (const Heard& one : heard) {
        const wire::realtime::Children children = wire::realtime::ChildrenOf(one.value);
        ASSERT_EQ(children.size(), 500u);
        EXPECT_EQ(children.front().first, key(1));
        EXPECT_EQ(children.back().first, key(500));
    }
    // Detaches the listeners while `heard` and the socket's database still exist. Locals are
    // destroyed in reverse order, so `heard` would otherwise go before the listeners whose
    // callbacks write to it.
    listening.clear();
}

QUORVEL_ON_BOTH_KINDS(ClientTest);

} // namespace
} // namespace quorvel::server
