/*
 * Checks that a write whose answer is lost goes out again under its first id, is applied once and
 * is heard once by its caller. The same loss is staged at two depths, in a transport linked
 * straight to the server and in a relay between real sockets, and the server's change table gives
 * the count of what was applied. HandTransport has no server at all and pins down the order of
 * frames after a reconnection. The last test leaves the backend out and races one write id over
 * two connections. Callbacks of the backend run on the test's thread, when RunPostedActions is
 * called.
 */
#include "engine/core/MainThread.h"
#include "platform/local/ServerBackend.h"
#include "server/Context.h"
#include "server/LinkTransport.h"
#include "server/ServerFixture.h"
#include "server/SocketRelay.h"
#include "server/db/Changes.h"
#include "wire/Accounts.h"
#include "wire/Frames.h"
#include "wire/PlayerData.h"

#include <fmt/format.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quorvel::server {
namespace {

using ResendTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(ResendTest);

/// How many changes to the player's statistics the change table holds; none, the test failing, when it cannot be read.
std::size_t StatisticChanges(Server& server, const std::string& player)
{
    std::size_t applied = 0;
    const Status read = server.GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        const Result<std::vector<db::Change>> changes = db::ChangesAfter(transaction, 0, 1000);
        if (!changes)
            return Error{changes.Message()};
        // The comparison adds 1 for a matching change and 0 for any other, so changes of other
        // players or kinds do not count.
        for (const db::Change& change : *changes)
            applied += change.kind == "statistic" && change.subject == player;
        return {};
    });
    EXPECT_TRUE(read) << read.Message();
    return read ? applied : 0;
}

/// Lets the backend's answers come and runs what they posted.
void Settle(ServerBackend& backend)
{
    // The order matters: the answers post their callbacks, so running the posted actions first
    // could find nothing to run.
    backend.AwaitAnswers();
    RunPostedActions();
}

/// Signs a new player in through the backend: their id, none (the test failing) when that fails.
std::string LogIn(ServerBackend& backend, const Lifetime& owner)
{
    std::optional<BackendAnswer<wire::Login>> login;
    // The callback writes to a local by reference, which is why the answer is settled before this
    // function returns.
    backend.Call(owner, wire::LoginWithDevice{.DeviceId = "0123456789abcdef0123456789abcdef"},
                 [&](const BackendAnswer<wire::Login>& answer) { login = answer; });
    Settle(backend);
    EXPECT_TRUE(login && login->value) << (login ? login->fault.Message : "no answer");
    return login && login->value ? login->value->PlayerId : std::string();
}

/// What a write's caller heard: each success and each failure.
struct Heard {
    int succeeded = 0;
    int failed = 0;
};

/// Posts a statistic through the backend and waits for its answer.
Heard PostStatistic(ServerBackend& backend, const Lifetime& owner)
{
    Heard heard;
    backend.Call(
        owner, wire::UpdateStatistics{.Statistics = {{"WorldWide", 42}}},
        [&](const BackendAnswer<wire::Nothing>& answer) { ++(answer.value ? heard.succeeded : heard.failed); });
    Settle(backend);
    // A second run catches what was posted after the first, so a late second answer would be
    // counted as well.
    RunPostedActions();
    return heard;
}

TEST_P(ResendTest, AWriteWhoseAnswerIsLostWithTheConnectionIsAppliedOnceAndHeardOnce)
{
    auto owned = std::make_unique<LinkTransport>(*server);
    // The backend takes ownership on the next line; the reference stays good for as long as the
    // backend keeps the transport.
    LinkTransport& transport = *owned;
    ServerBackend backend(std::move(owned), {.timeout = std::chrono::seconds(10)});
    const Lifetime owner;
    const std::string player = LogIn(backend, owner);
    ASSERT_FALSE(player.empty());

    // Set after the login, so that the connection is lost on the statistic's answer and the
    // session already exists.
    transport.CutTheAnswerOf("UpdateStatistics");
    const Heard heard = PostStatistic(backend, owner);
    EXPECT_EQ(transport.Connections(), 2) << "the connection was lost and came back";
    EXPECT_EQ(heard.succeeded, 1);
    EXPECT_EQ(heard.failed, 0) << "a write that the server applied is never told to its caller as failed";

    // The write reached the server twice and left one change, so the second arrival was answered
    // without being applied.
    EXPECT_EQ(StatisticChanges(*server, player), 1U) << "the write sent again with its id changed nothing again";
}

TEST_P(ResendTest, AWriteWhoseAnswerIsLostWithItsSocketIsSentAgainWithItsIdAndAppliedOnce)
{
    // A run over the direct link has no HTTP front yet, and this test needs one for the relay to
    // connect to.
    if (!front)
        StartFront();
    SocketRelay relay(front->Port());
    // The relay's port and not the front's: the backend's traffic has to pass through the relay to
    // be cut there.
    const Result<SocketAddress> address = SocketAddress::Parse("http://127.0.0.1:" + std::to_string(relay.Port()));
    ASSERT_TRUE(address) << address.Message();
    ServerBackend backend(std::make_unique<SocketTransport>(*address, SocketOptions()),
                          {.timeout = std::chrono::seconds(10)});
    const Lifetime owner;
    const std::string player = LogIn(backend, owner);
    ASSERT_FALSE(player.empty());

    const std::string update(wire::Operation<wire::UpdateStatistics>::Name);
    relay.CutTheAnswerOf(update);
    const Heard heard = PostStatistic(backend, owner);
    EXPECT_EQ(relay.Cuts(), 1) << "the server answered the write, and its answer was lost with both sockets";
    EXPECT_EQ(relay.Connections(), 2) << "the game's socket came back through the relay";
    const std::vector<std::string> sent = relay.WriteIds();
    ASSERT_EQ(sent.size(), 2U) << "the write went again on the new socket";
    // Two sends without any id would also compare equal, so the id has to be there before the two
    // are compared.
    EXPECT_FALSE(sent[0].empty());
    EXPECT_EQ(sent[1], sent[0]) << "with its write id";
    EXPECT_EQ(heard.succeeded, 1);
    EXPECT_EQ(heard.failed, 0) << "a write that the server applied is never told to its caller as failed";

    EXPECT_EQ(StatisticChanges(*server, player), 1U) << "the write sent again with its id changed nothing again";
}

/// A transport with nobody behind it: the test brings its connection up and down by hand, and answers what it
/// chooses. It keeps each frame sent, in order, and can hold the first frame that the backend sends while it takes
/// up a connection, until the test lets it go.
class HandTransport final : public wire::Transport {
public:
    // Joins a thread that is still running; destroying a joinable std::thread ends the program.
    ~HandTransport() override { Close(); }

    void Open(Listener opened) override { listener = std::move(opened); }

    void Send(std::string frame) override
    {
        std::unique_lock lock(mutex);
        // Holds back only the thread that brings the connection up. A frame that the game's thread
        // sends meanwhile is recorded at once, so a backend that let it through too early would
        // show it ahead of the held one.
        if (holding && std::this_thread::get_id() == connecting) {
            // Cleared at once, so later frames from the same thread pass.
            holding = false;
            held = true;
            changed.notify_all();
            // Waiting gives up the mutex, which lets other threads send, and Release set held, in
            // the meantime.
            changed.wait(lock, [&] { return !held; });
        }
        const Result<wire::Request> request = wire::DecodeRequest(frame);
        // Recorded after the hold, so the list shows the order in which frames got through. A
        // frame that does not decode keeps its place as a text that matches no expected entry.
        sent.push_back(request ? fmt::format("{} {}", request->Operation, request->Id) : "not a request");
    }

    void Close() override
    {
        if (thread.joinable())
            thread.join();
    }

    /// The connection comes up on a thread of the transport's own, its first frame held; returns once it is held.
    void ConnectHoldingTheFirstFrame()
    {
        // Taken before the thread starts and given up by the wait at the end. The new thread
        // therefore cannot go on until this one is waiting, and the notice of the held frame is
        // not missed.
        std::unique_lock lock(mutex);
        holding = true;
        thread = std::thread([this] {
            {
                const std::scoped_lock started(mutex);
                // Set before onConnected, because Send compares against it to know which thread to
                // hold.
                connecting = std::this_thread::get_id();
            }
            listener.onConnected();
        });
        changed.wait(lock, [&] { return held; });
    }

    /// Lets the held frame go, and waits until the connection is taken up.
    void Release()
    {
        {
            // The lock ends with this block: the held thread needs the mutex to wake, so joining
            // it under the lock would never return.
            const std::scoped_lock lock(mutex);
            held = false;
        }
        changed.notify_all();
        thread.join();
    }

    // Brings the connection up on another thread, but returns only when the backend has finished
    // taking it up.
    void Connect()
    {
        thread = std::thread([this] { listener.onConnected(); });
        thread.join();
    }

    void Drop() { listener.onDisconnected("dropped by the test"); }

    // Answers as a server would; the id has to be that of the request it belongs to.
    void Answer(std::uint64_t id, const Json& body)
    {
        listener.onFrame(wire::Encode(wire::Answer{.Id = id, .Body = body}));
    }

    std::vector<std::string> Sent()
    {
        const std::scoped_lock lock(mutex);
        return sent;
    }

private:
    Listener listener;
    // Guards connecting, holding, held and sent, which the test's thread and the connecting thread
    // share.
    std::mutex mutex;
    std::condition_variable changed;
    std::thread thread;
    std::thread::id connecting;
    bool holding = false;
    // True while a frame waits in Send: set there, cleared by Release, and each side waits for the
    // other's change.
    bool held = false;
    std::vector<std::string> sent;
};

TEST(ReconnectTest, WhatIsSentWhileTheSessionIsTakenUpAgainGoesAfterItAndAfterTheWritesThatWaited)
{
    auto owned = std::make_unique<HandTransport>();
    HandTransport& transport = *owned;
    ServerBackend backend(std::move(owned), {.timeout = std::chrono::seconds(10)});
    const Lifetime owner;
    transport.Connect();

    bool loggedIn = false;
    backend.Call(owner, wire::LoginWithDevice{.DeviceId = "0123456789abcdef0123456789abcdef"},
                 [&](const BackendAnswer<wire::Login>& answer) { loggedIn = static_cast<bool>(answer.value); });
    // The login is the backend's first request and so carries id 1.
    transport.Answer(1, *Json::Parse(ToJson(wire::Login{.PlayerId = "0123456789ABCDEF", .SessionToken = "session"})));
    backend.AwaitAnswers();
    RunPostedActions();
    ASSERT_TRUE(loggedIn);

    const auto write = [&](int value) {
        backend.Call(owner, wire::UpdateStatistics{.Statistics = {{"WorldWide", value}}},
                     [](const BackendAnswer<wire::Nothing>&) {});
    };
    // Takes id 2 and is never answered, so it is still waiting when the connection drops.
    write(1);
    transport.Drop();
    transport.ConnectHoldingTheFirstFrame();
    // The game's thread sends while the transport's is still sending what the reconnection sends first.
    write(2);
    transport.Release();

    const std::string login(wire::Operation<wire::LoginWithDevice>::Name);
    const std::string resume(wire::Operation<wire::Resume>::Name);
    const std::string update(wire::Operation<wire::UpdateStatistics>::Name);
    // Resume has id 0, outside the count of the calls. The old write keeps id 2 and the one made
    // during the hold gets 3. Resume is not answered here, so the writes follow its sending and
    // not its answer.
    EXPECT_EQ(transport.Sent(),
              (std::vector<std::string>{login + " 1", update + " 2", resume + " 0", update + " 2", update + " 3"}))
        << "the session is taken up first, then the write that waited is sent again, then the new one";
    RunPostedActions();
}

TEST_P(ResendTest, TheSameWriteSentTwiceAtOnceIsAppliedOnceAndBothHearItsAnswer)
{
    const std::string device = "00112233445566778899aabbccddeeff";
    auto first = Connect();
    auto second = Connect();
    const std::string player = first->LoginWithDevice(device);
    // Both connections belong to one player, so the two sends of a round are the same write by the
    // same writer.
    ASSERT_EQ(second->LoginWithDevice(device), player);
    constexpr int Rounds = 20;
    int answered = 0;
    for (int round = 0; round < Rounds; ++round) {
        const std::string id = "twice-" + std::to_string(round);
        const wire::UpdateStatistics write{.Statistics = {{"WorldWide", 40 + round}}};
        // Runs on a thread of its own, so the two sends of a round can overlap. It refers to the
        // round's locals, and get() below ends it before they go.
        auto other = std::async(std::launch::async, [&] { return static_cast<bool>(second->Call(write, id)); });
        answered += static_cast<bool>(first->Call(write, id));
        answered += other.get();
    }
    EXPECT_EQ(answered, 2 * Rounds) << "the one that came second hears what the first was answered";

    // 20 rounds give 40 answers and 20 changes: one change for each id.
    EXPECT_EQ(StatisticChanges(*server, player), static_cast<std::size_t>(Rounds)) << "each write was applied once";
}

} // namespace
} // namespace quorvel::server
