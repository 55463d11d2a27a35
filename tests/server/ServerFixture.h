#pragma once

#include "engine/data/Record.h"
#include "platform/local/SocketTransport.h"
#include "server/Server.h"
#include "server/db/Sql.h"
#include "server/net/Net.h"
#include "support/TempFolder.h"
#include "wire/Frames.h"
#include "wire/Operation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quorvel::server {

/// Whether this build runs under the address or the thread sanitizer, whose shadow memory, quarantine of freed memory
/// and slower threads leave a figure of memory or time meaning nothing.
inline constexpr bool UnderASanitizer =
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    true;
#else
    false;
#endif

/// An answer as a client reads it: the answer's record, or the server's refusal.
template <class T>
struct Reply {
    std::optional<T> value;
    std::optional<wire::Fault> fault;

    explicit operator bool() const { return value.has_value(); }
    const T* operator->() const { return &*value; }
    const T& operator*() const { return *value; }
    int Code() const { return fault ? fault->Code : 0; }
};

/// One client of a test's server: what it sends goes through the same bytes as from the game.
class TestClient {
public:
    /// Sends one frame to the server, and is given each frame that comes back.
    struct Link {
        std::function<void(std::string frame)> send;
        std::function<void()> close;
    };

    TestClient() = default;
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    void Attach(Link link) { this->link = std::move(link); }
    /// Called by the link with each frame from the server, on any thread.
    void Deliver(std::string frame);

    /// Sends the request and waits for its answer. A write gets a fresh write id unless one is given.
    template <class Request>
    Reply<typename wire::Operation<Request>::Answer> Call(const Request& request, std::string writeId = {})
    {
        using Operation = wire::Operation<Request>;
        if (writeId.empty() && EffectOf(request) == wire::Effect::Writes)
            writeId = "w" + std::to_string(++writes);
        const std::uint64_t id = ++ids;
        const std::string answer = SendRaw(wire::Encode(wire::Request{.Id = id,
                                                                      .Operation = std::string(Operation::Name),
                                                                      .WriteId = writeId,
                                                                      .Body = *Json::Parse(ToJson(request))}),
                                           id);
        return Read<typename Operation::Answer>(answer);
    }

    /// Any bytes at all; the answer to request `id`, or "" when none came in time.
    std::string SendRaw(std::string frame, std::uint64_t id);

    /// Calls a server function; its answer is the JSON that "messageValue" holds.
    Reply<Json> CallFunction(std::string name, Json arguments);

    /// Logs in with a new random device, or the given one.
    std::string LoginWithDevice(std::string device = {});

    const std::string& Player() const { return player; }

    /// The next event that came, oldest first; nothing when none comes within `wait`.
    std::optional<wire::Event> NextEvent(std::chrono::milliseconds wait = std::chrono::seconds(10));
    /// Closes the link to the server, as a client that goes away.
    void Close();
    /// The number of the server's connection of a client connected in the process; 0 over a socket.
    std::uint64_t connectionNumber = 0;

    template <class T>
    static Reply<T> Read(const std::string& frame)
    {
        Reply<T> reply;
        const Result<wire::ServerFrame> decoded = wire::DecodeServerFrame(frame);
        if (!decoded || !decoded->Answer) {
            reply.fault = wire::Fault{.Code = -1, .Message = "no answer: " + frame};
        } else if (decoded->Answer->Error) {
            reply.fault = decoded->Answer->Error;
        } else if (Result<T> value = FromJsonValue<T>(decoded->Answer->Body); value) {
            reply.value = *std::move(value);
        } else {
            reply.fault = wire::Fault{.Code = -1, .Message = value.Message()};
        }
        return reply;
    }

private:
    Link link;
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::string> frames;
    std::uint64_t ids = 0;
    std::uint64_t writes = 0;
    std::string player;
};

/// A server of its own for each test, on a fresh database, its clock pinned. The test's parameter is the kind of
/// database: a test written with TEST_P and a suite named in QUORVEL_ON_BOTH_KINDS runs on each kind, one written with
/// TEST_F on SQLite only. The PostgreSQL kind uses a fresh schema of the server that QUORVEL_TEST_POSTGRES names
/// (tests/server/postgres.sh makes one), and is skipped, saying so, without it. QUORVEL_TEST_LINK=socket puts the
/// server behind its HTTP front on a free loopback port, and each client on a WebSocket to it, as the game's.
class ServerTest : public ::testing::TestWithParam<db::Kind> {
public:
    /// Of the sockets that ConnectSocket makes: quick to come back, for tests that stop the server.
    static SocketTransport::Options SocketOptions() { return {.firstWait = std::chrono::milliseconds(50)}; }

protected:
    /// Skips a test of a kind that is not to be had; else starts the server with Options(), then runs Prepare().
    void SetUp() final;
    void TearDown() override;

    /// What the test's server starts with.
    virtual ServerOptions Options() { return {}; }
    /// What the test's world holds before the test begins.
    virtual void Prepare() {}

    /// Starts (or starts again, on the same database) the server with these options.
    void StartServer(ServerOptions options = {});
    void StopServer();

    /// A new client, connected in the process, or over a socket (from 127.0.0.1, whatever `address` says).
    std::unique_ptr<TestClient> Connect(std::string address = "127.0.0.1");
    /// A new client connected in the process to `instance`, from `address`, whatever link the run's clients take.
    static std::unique_ptr<TestClient> ConnectTo(Server& instance, std::string address = "127.0.0.1");
    /// Another instance of the server on the test's database and clock, with no residents unless `options` asks;
    /// none, the test failing, when it does not start.
    std::unique_ptr<Server> StartInstance(ServerOptions options = {});
    /// A new client on a WebSocket to the server's front (which starts if it has not), or to `url`.
    std::unique_ptr<TestClient> ConnectSocket(std::string url = {}, SocketTransport::Options options = SocketOptions());

    /// Whether this run's clients reach the server over sockets.
    static bool OverSockets();
    /// Puts the server behind its front, with these options, on a free loopback port unless they name an address.
    void StartFront(net::NetOptions options = {});
    /// http://127.0.0.1:PORT
    std::string FrontAddress() const;

    /// The database of this test, as an address.
    /// The database of this test, made on first use.
    std::string DatabaseAddress();

    /// The kind of this test's database.
    db::Kind Kind() const;

    /// A fresh database of the kind of this test, for a second world beside the test's own; its address, or "" when
    /// the kind is not to be had.
    std::string FreshDatabase(const std::string& name);

    TempFolder folder;
    std::shared_ptr<SetClock> clock = std::make_shared<SetClock>(1'800'000'000'000);
    std::unique_ptr<Server> server;
    std::unique_ptr<net::HttpServer> front;
    /// The server's lines, written from its threads.
    std::mutex logMutex;
    std::vector<std::string> log;

private:
    std::string address;
    /// The PostgreSQL schemas made for this test, dropped after it.
    std::vector<std::string> schemas;
};

/// "Sqlite" or "Postgres", as the last part of a test's name.
std::string KindName(const ::testing::TestParamInfo<db::Kind>& kind);

} // namespace quorvel::server

/// Runs each TEST_P of the suite on both kinds of database.
#define QUORVEL_ON_BOTH_KINDS(Suite)                                                                                   \
    INSTANTIATE_TEST_SUITE_P(                                                                                          \
        On, Suite, ::testing::Values(::quorvel::server::db::Kind::Sqlite, ::quorvel::server::db::Kind::Postgres),      \
        ::quorvel::server::KindName)

namespace quorvel::server {} // namespace quorvel::server
