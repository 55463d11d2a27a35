#include "server/ServerFixture.h"

#include "platform/local/SocketTransport.h"
#include "wire/Accounts.h"

#include <cstdlib>
#include <future>
#include <random>

namespace quorvel::server {
namespace {

constexpr auto AnswerTime = std::chrono::seconds(20);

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

void TestClient::Deliver(std::string frame)
{
    {
        const std::scoped_lock lock(mutex);
        frames.push_back(std::move(frame));
    }
    arrived.notify_all();
}

std::string TestClient::SendRaw(std::string frame, std::uint64_t id)
{
    link.send(std::move(frame));
    std::unique_lock lock(mutex);
    std::string found;
    arrived.wait_for(lock, AnswerTime, [&] {
        for (auto at = frames.begin(); at != frames.end(); ++at) {
            const Result<wire::ServerFrame> decoded = wire::DecodeServerFrame(*at);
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

std::string TestClient::LoginWithDevice(std::string device)
{
    const auto login = Call(wire::LoginWithDevice{.DeviceId = device.empty() ? RandomDevice() : device});
    EXPECT_TRUE(login) << (login.fault ? login.fault->Message : "");
    player = login ? login->PlayerId : "";
    return player;
}

void ServerTest::SetUp()
{
    StartServer();
}

void ServerTest::TearDown()
{
    StopServer();
}

std::string ServerTest::DatabaseAddress() const
{
    return "sqlite:" + (folder.Path() / "world.sqlite3").string();
}

void ServerTest::StartServer(ServerOptions options)
{
    StopServer();
    if (options.database.empty())
        options.database = DatabaseAddress();
    options.clock = clock;
    options.log = ServerLog([this](std::string_view line) {
        const std::scoped_lock lock(logMutex);
        log.emplace_back(line);
    });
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
    TestClient* raw = client.get();
    const Result<SocketAddress> address = SocketAddress::Parse(url);
    EXPECT_TRUE(address) << address.Message();
    auto transport = std::make_shared<SocketTransport>(*address, std::move(options));
    auto up = std::make_shared<std::promise<void>>();
    auto once = std::make_shared<std::once_flag>();
    std::future<void> connected = up->get_future();
    transport->Open({.onFrame = [raw](std::string frame) { raw->Deliver(std::move(frame)); },
                     .onConnected = [up, once] { std::call_once(*once, [&] { up->set_value(); }); },
                     .onDisconnected = {}});
    EXPECT_EQ(connected.wait_for(AnswerTime), std::future_status::ready) << "the socket did not connect";
    client->Attach({.send = [transport](std::string frame) { transport->Send(std::move(frame)); },
                    .close = [transport] { transport->Close(); }});
    return client;
}

std::unique_ptr<TestClient> ServerTest::Connect(std::string address)
{
    if (OverSockets())
        return ConnectSocket();
    auto client = std::make_unique<TestClient>();
    TestClient* raw = client.get();
    std::shared_ptr<Connection> connection =
        server->Connect(std::move(address), [raw](std::string frame) { raw->Deliver(std::move(frame)); });
    client->Attach({.send = [connection](std::string frame) { connection->Receive(std::move(frame)); },
                    .close = [connection] { connection->Close(); }});
    return client;
}

} // namespace quorvel::server
