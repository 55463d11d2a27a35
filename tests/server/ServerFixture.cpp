/*
 * Gives the server tests a world, a running server and clients to talk to it. SetUp picks a
 * database for the test's kind, starts the server and calls Prepare; TearDown stops the server and
 * then drops the schemas that were made. A client reaches the server by a direct link or through
 * the HTTP front, as QUORVEL_TEST_LINK says, and TestClient hides the difference behind a pair of
 * functions, send and close. Frames come in through Deliver on whatever thread brings them, and
 * wait in a list until SendRaw or NextEvent takes the one it wants.
 */
#include "server/ServerFixture.h"

#include "engine/storage/Resources.h"
#include "platform/local/SocketTransport.h"
#include "wire/Accounts.h"
#include "wire/PlayerData.h"

#include <cstdlib>
#include <future>
#include <random>

namespace quorvel::server {
namespace {

// The longest wait for one answer, and for a socket to connect.
constexpr auto AnswerTime = std::chrono::seconds(20);

// 32 hexadecimal digits from two 64-bit numbers. The generator is shared by the whole process, so
// it is used under a lock.
std::string RandomDevice()
{
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    const std::scoped_lock lock(mutex);
    return fmt::format("{:016x}{:016x}", random(), random());
}

} // namespace

TestClient::~TestClient()
{
    if (link.close)
        link.close();
}

void TestClient::Close()
{
    // Empties the function before calling it, so a second Close, or the destructor, does not close
    // the link again.
    if (link.close)
        std::exchange(link.close, {})();
}

std::optional<wire::Event> TestClient::NextEvent(std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex);
    std::optional<wire::Event> found;
    // Looks through the frames already there before it waits, and again at each arrival. Answers
    // are left in place for SendRaw; when the time runs out the result is empty.
    arrived.wait_for(lock, wait, [&] {
        for (auto at = frames.begin(); at != frames.end(); ++at) {
            Result<wire::ServerFrame> decoded = wire::DecodeServerFrame(*at);
            if (decoded && decoded->Event) {
                found = std::move(decoded->Event);
                frames.erase(at);
                return true;
            }
        }
        return false;
    });
    return found;
}

void TestClient::Deliver(std::string frame)
{
    {
        const std::scoped_lock lock(mutex);
        frames.push_back(std::move(frame));
    }
    // Wakes all, because one thread may wait for an event while another waits for an answer, and
    // waking the wrong one would lose the notice.
    arrived.notify_all();
}

std::string TestClient::SendRaw(std::string frame, std::uint64_t id)
{
    // Sent before the lock is taken: Deliver needs the same mutex, so an answer that arrived
    // during the send would otherwise block.
    link.send(std::move(frame));
    std::unique_lock lock(mutex);
    std::string found;
    arrived.wait_for(lock, AnswerTime, [&] {
        for (auto at = frames.begin(); at != frames.end(); ++at) {
            const Result<wire::ServerFrame> decoded = wire::DecodeServerFrame(*at);
            // Only the answer with this id is taken. Events and answers to other requests stay for
            // those who wait for them; no answer in time gives an empty string.
            if (decoded && decoded->Answer && decoded->Answer->Id == id) {
                found = std::move(*at);
                frames.erase(at);
                return true;
            }
        }
        return false;
    });
    return found;
}

// Unwraps a function's result, which is JSON kept as text in messageValue. A fault of the call is
// passed on as it is; a missing or unreadable text becomes a fault with code -1.
Reply<Json> TestClient::CallFunction(std::string name, Json arguments)
{
    Reply<Json> reply;
    const auto called = Call(wire::ExecuteFunction{.FunctionName = std::move(name), .FunctionParameter = arguments});
    if (!called) {
        reply.fault = called.fault;
        return reply;
    }
    const std::string* message = called->Result["messageValue"].AsText();
    Result<Json> parsed = message ? Json::Parse(*message) : Result<Json>(Error{"no messageValue"});
    if (parsed)
        reply.value = *std::move(parsed);
    else
        reply.fault = wire::Fault{.Code = -1, .Message = parsed.Message()};
    return reply;
}

// Without a device each call makes up a new one and so a new player; a given device leads back to
// the same player. A failed login fails the test and leaves the player empty.
std::string TestClient::LoginWithDevice(std::string device)
{
    const auto login = Call(wire::LoginWithDevice{.DeviceId = device.empty() ? RandomDevice() : device});
    EXPECT_TRUE(login) << (login.fault ? login.fault->Message : "");
    player = login ? login->PlayerId : "";
    return player;
}

// Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores.
std::string KindName(const ::testing::TestParamInfo<db::Kind>& kind)
{
    return kind.param == db::Kind::Postgres ? "Postgres" : "Sqlite";
}

db::Kind ServerTest::Kind() const
{
    // A TEST_F has no parameter to ask for.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // value_param is null for a test without a parameter, and GetParam may not be called there, so
    // such a test gets Sqlite.
    return test && test->value_param() ? GetParam() : db::Kind::Sqlite;
}

// An address for an empty database. Sqlite gets a file of that name in the test's folder. Postgres
// gets a new schema with a random name, so that tests can share one cluster, and the name given is
// not used. An empty result without a recorded failure means that no cluster was named.
std::string ServerTest::FreshDatabase(const std::string& name)
{
    if (Kind() == db::Kind::Sqlite)
        return "sqlite:" + (folder.Path() / (name + ".sqlite3")).string();
    const char* cluster = std::getenv("QUORVEL_TEST_POSTGRES");
    if (!cluster || !*cluster)
        return {};
    const std::string schema = "test_" + RandomDevice().substr(0, 16);
    Result<std::unique_ptr<db::Database>> opened = db::Open(cluster);
    if (!opened) {
        ADD_FAILURE() << opened.Message();
        return {};
    }
    const Status made = (*opened)->Write([&](db::Transaction& transaction) -> Status {
        const Result<db::Rows> done = transaction.Run("CREATE SCHEMA " + schema);
        return done ? Status{} : Error{done.Message()};
    });
    if (!made) {
        ADD_FAILURE() << made.Message();
        return {};
    }
    // Noted only once it exists, so TearDown drops just what was made.
    schemas.push_back(schema);
    const std::string base(cluster);
    // Makes the schema the connection's search path, so unqualified table names land in it. The
    // option follows '?' or, when the address already has one, '&'; %3D is the '=' in encoded
    // form.
    return base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

void ServerTest::SetUp()
{
    // Having no cluster skips the test; a cluster that could not be used has already recorded a
    // failure, and the assertion below ends SetUp.
    if (DatabaseAddress().empty() && !HasFailure())
        GTEST_SKIP() << "QUORVEL_TEST_POSTGRES names no PostgreSQL server (tests/server/postgres.sh makes one)";
    ASSERT_FALSE(address.empty());
    StartServer(Options());
    // A failed assertion in StartServer returns only from that function, so it is checked here
    // before Prepare uses the server.
    if (!HasFatalFailure())
        Prepare();
}

void ServerTest::TearDown()
{
    // The server goes first, so that its use of the schemas has ended before they are dropped.
    StopServer();
    if (schemas.empty())
        return;
    Result<std::unique_ptr<db::Database>> opened = db::Open(std::getenv("QUORVEL_TEST_POSTGRES"));
    ASSERT_TRUE(opened) << opened.Message();
    for (const std::string& schema : schemas) {
        const Status dropped = (*opened)->Write([&](db::Transaction& transaction) -> Status {
            const Result<db::Rows> done = transaction.Run("DROP SCHEMA " + schema + " CASCADE");
            return done ? Status{} : Error{done.Message()};
        });
        // Expected and not asserted, so that one schema that cannot be dropped does not keep the
        // others.
        EXPECT_TRUE(dropped) << dropped.Message();
    }
}

std::string ServerTest::DatabaseAddress()
{
    // Made once and then kept: a restarted server, or a second one from Another, opens the same
    // world.
    if (address.empty())
        address = FreshDatabase("world");
    return address;
}

void ServerTest::StartServer(ServerOptions options)
{
    StopServer();
    if (options.database.empty())
        options.database = DatabaseAddress();
    // For a suite whose own SetUp starts its server.
    if (options.database.empty() && !HasFailure())
        GTEST_SKIP() << "QUORVEL_TEST_POSTGRES names no PostgreSQL server (tests/server/postgres.sh makes one)";
    options.clock = clock;
    if (!options.authored)
        options.authored = Resources::FindFolder("services");
    // Lines can come from several of the server's threads, so the list has its own lock.
    options.log = ServerLog([this](std::string_view line) {
        const std::scoped_lock lock(logMutex);
        log.emplace_back(line);
    });
    // A number left at the default counts as not asked for, and the world stays empty of
    // residents.
    if (options.residents == ServerOptions{}.residents)
        options.residents = 0;
    Result<std::unique_ptr<Server>> started = Server::Start(std::move(options));
    ASSERT_TRUE(started) << started.Message();
    server = *std::move(started);
    if (OverSockets())
        StartFront();
}

void ServerTest::StopServer()
{
    // The front was started on a reference to the server, so it has to go first.
    front.reset();
    server.reset();
}

bool ServerTest::OverSockets()
{
    const char* link = std::getenv("QUORVEL_TEST_LINK");
    return link && std::string_view(link) == "socket";
}

void ServerTest::StartFront(net::NetOptions options)
{
    front.reset();
    // Port 0 lets the system choose a free port, so runs side by side do not collide; FrontAddress
    // reads the chosen one.
    if (options.listen == net::NetOptions{}.listen)
        options.listen = "127.0.0.1:0";
    Result<std::unique_ptr<net::HttpServer>> started = net::HttpServer::Start(*server, std::move(options));
    ASSERT_TRUE(started) << started.Message();
    front = *std::move(started);
}

std::string ServerTest::FrontAddress() const
{
    return "http://127.0.0.1:" + std::to_string(front ? front->Port() : 0);
}

std::unique_ptr<TestClient> ServerTest::ConnectSocket(std::string url, SocketTransport::Options options)
{
    if (!front)
        StartFront();
    if (url.empty())
        url = FrontAddress();
    auto client = std::make_unique<TestClient>();
    // The callbacks keep a plain pointer to the client, whose destructor closes the link.
    TestClient* raw = client.get();
    const Result<SocketAddress> address = SocketAddress::Parse(url);
    EXPECT_TRUE(address) << address.Message();
    auto transport = std::make_shared<SocketTransport>(*address, std::move(options));
    auto up = std::make_shared<std::promise<void>>();
    auto once = std::make_shared<std::once_flag>();
    std::future<void> connected = up->get_future();
    // onConnected can come again after a reconnection, and setting a promise twice throws, so only
    // the first one sets it.
    transport->Open({.onFrame = [raw](std::string frame) { raw->Deliver(std::move(frame)); },
                     .onConnected = [up, once] { std::call_once(*once, [&] { up->set_value(); }); },
                     .onDisconnected = {}});
    EXPECT_EQ(connected.wait_for(AnswerTime), std::future_status::ready) << "the socket did not connect";
    // Both functions share the transport, which lives as long as the client holds either of them.
    client->Attach({.send = [transport](std::string frame) { transport->Send(std::move(frame)); },
                    .close = [transport] { transport->Close(); }});
    return client;
}

std::unique_ptr<TestClient> ServerTest::Connect(std::string address)
{
    if (OverSockets())
        return ConnectSocket();
    // The address counts only here; a socket client goes to the front and its address is not
    // passed on.
    return ConnectToInstance(*server, std::move(address));
}

std::unique_ptr<TestClient> ServerTest::ConnectToInstance(Server& instance, std::string address)
{
    auto client = std::make_unique<TestClient>();
    TestClient* raw = client.get();
    std::shared_ptr<Connection> connection =
        instance.Connect(std::move(address), [raw](std::string frame) { raw->Deliver(std::move(frame)); });
    client->Attach({.send = [connection](std::string frame) { connection->Receive(std::move(frame)); },
                    .close = [connection] { connection->Close(); }});
    client->connectionNumber = connection->Number();
    return client;
}

// A second server on the same database and clock, for tests of two at once. The caller owns it and
// TearDown does not stop it; a failed start fails the test and gives null.
std::unique_ptr<Server> ServerTest::Another()
{
    Result<std::unique_ptr<Server>> other = Server::Start(
        {.database = DatabaseAddress(), .clock = clock, .residents = 0, .authored = Resources::FindFolder("services")});
    EXPECT_TRUE(other) << other.Message();
    return other ? *std::move(other) : nullptr;
}

} // namespace quorvel::server
