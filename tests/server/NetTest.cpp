/*
 * Drives the server's network front from outside, over real loopback sockets, and checks what a
 * client sees: answers, refusals, limits, TLS, restart and shutdown. Most tests start the front
 * through the shared fixture, ask it for its port and then talk to it in one of three ways: single
 * HTTP requests, raw or WebSocket streams on which a test can misbehave, and the game's own
 * SocketTransport with its events recorded. Because the server runs in the test's process, tests
 * also read its metrics and hold its database directly. Effects that the server reaches in its own
 * time are polled for, up to a limit, rather than expected at once.
 */
#include "server/net/Net.h"

#include "platform/local/SocketTransport.h"
#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/net/Proxy.h"
#include "wire/Accounts.h"
#include "wire/Errors.h"
#include "wire/PlayerData.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <csignal>
#include <fstream>
#include <future>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace quorvel::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// How long the waits on recorded events last by default before they give up. It is an upper limit:
// a condition met sooner ends the wait at once.
constexpr auto Patience = 20s;

/// A socket to the front from a loopback address of the test's choosing.
beast::tcp_stream Dial(asio::io_context& io, std::uint16_t port, const std::string& from = "127.0.0.1")
{
    beast::tcp_stream stream(io);
    // The socket is opened by hand because it must be bound before it connects: the bound address
    // is the one that the server sees as the client's. Port 0 lets the system pick a free port.
    stream.socket().open(tcp::v4());
    stream.socket().bind(tcp::endpoint(asio::ip::make_address(from), 0));
    // This throws when nobody listens; Http turns that into status 0, while other callers let the
    // test fail.
    stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    stream.expires_after(Patience);
    return stream;
}

struct HttpAnswer {
    /// 0 when no answer came.
    int status = 0;
    std::string body;
};

// Sends one request on a connection of its own and waits for the answer. Every failure, from a
// refused connection to an answer that is not HTTP, comes back as status 0, so a test can expect
// "no answer" as plainly as it expects a 404.
HttpAnswer Http(std::uint16_t port, http::verb verb, const std::string& target, std::string body = {},
                const std::string& bearer = {}, const std::string& from = "127.0.0.1")
{
    asio::io_context io;
    beast::error_code error;
    try {
        beast::tcp_stream stream = Dial(io, port, from);
        http::request<http::string_body> request{verb, target, 11};
        request.set(http::field::host, "127.0.0.1");
        if (!bearer.empty())
            request.set(http::field::authorization, "Bearer " + bearer);
        request.body() = std::move(body);
        // Sets the Content-Length from the body, so it has to come after the body is in place.
        request.prepare_payload();
        http::write(stream, request, error);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        // The read's result replaces the write's, so an answer that the server sent before it had
        // taken the whole request still counts.
        http::read(stream, buffer, response, error);
        if (error)
            return {};
        return {.status = int(response.result_int()), .body = response.body()};
    } catch (const std::exception&) {
        return {};
    }
}

/// Whether the server closes the socket without a word, in the time given.
bool ClosedByServer(beast::tcp_stream& stream, std::chrono::milliseconds within = 10s)
{
    stream.expires_after(within);
    char byte = 0;
    beast::error_code error;
    // Success here means that the server sent a byte, which is not a silent close; only an end of
    // stream or a reset counts as closed.
    stream.read_some(asio::buffer(&byte, 1), error);
    return error == asio::error::eof || error == asio::error::connection_reset;
}

// Builds the text of one request as a client would send it. The body must be valid JSON, because
// the parse result is dereferenced unchecked; broken frames are therefore written out by hand in
// the tests that need them.
std::string Frame(std::uint64_t id, std::string_view operation, std::string_view body, std::string_view writeId = {})
{
    return wire::Encode(wire::Request{
        .Id = id, .Operation = std::string(operation), .WriteId = std::string(writeId), .Body = *Json::Parse(body)});
}

/// The game's transport, watched from a test.
class Watched {
public:
    // The url must parse, as the result is dereferenced unchecked.
    Watched(const std::string& url, SocketTransport::Options options = ServerTest::SocketOptions())
        : transport(*SocketAddress::Parse(url), std::move(options))
    {
        // Opened in the constructor's body and not earlier, because the callbacks write to members
        // declared after the transport, which are all initialized by now.
        transport.Open({.onFrame =
                            [this](std::string frame) {
                                const std::scoped_lock lock(mutex);
                                // Frames are kept and never removed, so answers can be asked for
                                // in any order and more than once.
                                frames.push_back(std::move(frame));
                                changed.notify_all();
                            },
                        .onConnected =
                            [this] {
                                const std::scoped_lock lock(mutex);
                                ++connects;
                                changed.notify_all();
                            },
                        .onDisconnected =
                            [this](std::string why) {
                                const std::scoped_lock lock(mutex);
                                ++losses;
                                lastWhy = std::move(why);
                                changed.notify_all();
                            }});
    }

    bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds within = Patience)
    {
        // The condition runs with the mutex held. It can therefore read the recorded fields
        // directly, but it must not call WaitFor or Answer itself, since the mutex is not
        // recursive.
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, within, condition);
    }

    /// The answer to request `id`, once it comes.
    std::optional<wire::Answer> Answer(std::uint64_t id, std::chrono::milliseconds within = Patience)
    {
        std::optional<wire::Answer> found;
        WaitFor(
            [&] {
                // Each wake-up goes through all the frames recorded so far, as the answer may have
                // come before anyone asked for it. Frames that do not decode, or that carry no
                // answer, are passed over.
                for (const std::string& frame : frames)
                    if (const auto decoded = wire::DecodeServerFrame(frame);
                        decoded && decoded->Answer && decoded->Answer->Id == id)
                        found = decoded->Answer;
                return found.has_value();
            },
            within);
        // Empty when the time ran out, which a test can use to show that no answer comes.
        return found;
    }

    SocketTransport transport;
    // Guards the recorded fields below, which the transport's callbacks write while the test waits
    // on them.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> frames;
    int connects = 0;
    // Also rises when the first attempt to connect fails: the TLS test sees a loss while connects
    // is still 0.
    int losses = 0;
    std::string lastWhy;
};

using NetTest = ServerTest;

TEST_F(NetTest, PostsAnswerAsTheSocketDoesWithTheBearersSession)
{
    StartFront();
    const std::uint16_t port = front->Port();

    const HttpAnswer login =
        Http(port, http::verb::post, "/v1/LoginWithDevice", R"({"DeviceId": "0123456789abcdef0123456789abcdef"})");
    // A refusal by the game's logic also travels with status 200, so the body has to be read as
    // well to know that the login worked.
    ASSERT_EQ(login.status, 200) << login.body;
    const auto logged = TestClient::Read<wire::Login>(login.body);
    ASSERT_TRUE(logged) << login.body;

    const HttpAnswer saved =
        Http(port, http::verb::post, "/v1/UpdateUserData", R"({"Data": {"A": "1"}})", logged->SessionToken);
    ASSERT_TRUE(TestClient::Read<wire::Nothing>(saved.body)) << saved.body;
    const auto read = TestClient::Read<wire::UserData>(
        Http(port, http::verb::post, "/v1/GetUserData", R"({"Keys": ["A"]})", logged->SessionToken).body);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Data.at("A"), "1");

    // What the socket's client reads is the same data.
    const auto client = ConnectSocket();
    // The socket does not share the bearer header's session by itself; Resume ties it to the same
    // token.
    ASSERT_TRUE(client->Call(wire::Resume{.SessionToken = logged->SessionToken}));
    EXPECT_EQ(client->Call(wire::GetUserData{.Keys = {"A"}})->Data.at("A"), "1");

    const struct {
        http::verb verb;
        std::string target;
        std::string body;
        std::string bearer;
        int status;
        // The error code expected in the body, or 0 where the body is not looked at.
        int code;
    } cases[] = {
        {http::verb::post, "/v1/GetUserData", "{}", "", 200, wire::Errors::NotLoggedIn},
        {http::verb::post, "/v1/GetUserData", "{}", logged->SessionToken + "0", 200, wire::Errors::NotLoggedIn},
        {http::verb::post, "/v1/Nope", "{}", "", 200, wire::Errors::NotFound},
        {http::verb::post, "/v1/GetUserData", "{broken", "", 400, wire::Errors::BadRequest},
        {http::verb::post, "/v1/GetUserData", std::string(10'000, '[') + std::string(10'000, ']'), "", 400,
         wire::Errors::BadRequest},
        {http::verb::get, "/v1/GetUserData", "", "", 404, 0},
        {http::verb::get, "/files/../../etc/passwd", "", "", 404, 0},
        {http::verb::get, "/", "", "", 404, 0},
    };
    // The table shows where a refusal is told: a well-formed request gets status 200 with an error
    // code inside, even for an unknown operation; a body that cannot be parsed gets 400; and a
    // path or method that is not served gets 404.
    for (const auto& [verb, target, body, bearer, status, code] : cases) {
        const HttpAnswer answer = Http(port, verb, target, body, bearer);
        EXPECT_EQ(answer.status, status) << target << " " << body.substr(0, 20);
        if (code != 0)
            EXPECT_EQ(TestClient::Read<wire::Nothing>(answer.body).Code(), code) << answer.body;
    }

    EXPECT_EQ(Http(port, http::verb::get, "/readyz").status, 200);
    EXPECT_EQ(Http(port, http::verb::get, "/metrics").status, 404) << "the metrics are not on the players' address";
    // Taken after the table has run, because the counts depend on it: two of its cases are refused
    // as not logged in and two as bad requests. A case added with either code changes the figures
    // expected below.
    const std::string metrics = front->MetricsText();
    for (const char* counter :
         {"# TYPE quorvel_requests_total counter\nquorvel_requests_total ",
          "quorvel_refusals_total{code=\"1001\",name=\"not_logged_in\"} 2",
          "quorvel_refusals_total{code=\"1000\",name=\"bad_request\"} 2", "quorvel_connections_open ",
          "quorvel_busy_total 0", "# TYPE quorvel_front_answer_seconds histogram",
          "quorvel_front_answer_seconds_bucket{le=\"+Inf\"} ",
          "quorvel_answer_seconds_count{operation=\"GetUserData\"} ", "quorvel_db_seconds_count{kind=\"read\"} ",
          "quorvel_queue_wait_seconds_count{queue=\"http\"} ", "quorvel_queue_wait_seconds_count{queue=\"socket\"} ",
          "quorvel_queue_wait_seconds_count{queue=\"commit\"} ", "quorvel_db_connection_wait_seconds_count ",
          "# TYPE quorvel_commit_batches_total counter", "quorvel_commit_writes_total ",
          "quorvel_commit_seconds_count ", "# TYPE process_resident_memory_bytes gauge"})
        EXPECT_NE(metrics.find(counter), std::string::npos) << counter << "\n" << metrics;
}

/// One post worker, one hashing thread and room for one more sign-in.
class HashingPostsTest : public ServerTest {
protected:
    // The attempt limits are lifted so that the many wrong guesses at one name are answered as
    // wrong or busy and not as too many attempts.
    ServerOptions Options() override { return {.hashWorkers = 1, .hashQueue = 1, .liftAttemptLimits = true}; }
};

TEST_F(HashingPostsTest, APostedSignInHashesOnTheHashingThreadsAndHoldsNoPostWorker)
{
    // With a single post worker, a sign-in that kept it for the length of its hash would hold up
    // the other requests.
    StartFront({.postWorkers = 1});
    const std::uint16_t port = front->Port();
    const std::string guess = R"({"Account": {"Name": "nobody", "Password": "a guess"}})";
    // More than the queue holds by far, so that some meet it full however slowly a loaded machine starts them.
    std::vector<HttpAnswer> answers(12);
    std::vector<std::thread> signIns;
    // Each thread writes to its own element of a vector that is already at full size, so the
    // references stay valid and need no lock.
    for (HttpAnswer& answer : answers) {
        signIns.emplace_back([&] { answer = Http(port, http::verb::post, "/v1/SignIn", guess); });
        // The first is given time to reach the hashing thread, so that the rest meet a full queue.
        if (&answer == &answers.front())
            std::this_thread::sleep_for(20ms);
    }
    // The one post worker is free for another request while the hashes run; how soon it answers is the machine's.
    const HttpAnswer time = Http(port, http::verb::post, "/v1/GetServerTime");
    // Joined before the answers are read, as the threads write them.
    for (std::thread& signIn : signIns)
        signIn.join();
    EXPECT_TRUE(TestClient::Read<wire::ServerTime>(time.body)) << time.body;
    int busy = 0;
    for (const HttpAnswer& answer : answers) {
        const int code = TestClient::Read<wire::Identity>(answer.body).Code();
        EXPECT_TRUE(code == wire::Errors::InvalidCredentials || code == wire::Errors::Busy) << answer.body;
        // With one hash running and one waiting there is no room for a third, so of twelve
        // sign-ins sent almost together some must be turned away.
        busy += code == wire::Errors::Busy;
    }
    EXPECT_GT(busy, 0) << "beyond the hashing queue, a posted sign-in is busy at once";
}

// Sends oversized, deeply nested, broken and random input over WebSocket and HTTP. One
// well-behaved client is connected before it all and used again at the end, which shows that the
// damage stays with the socket that caused it.
TEST_F(NetTest, HostileBytesAreRefusedAndTheServerGoesOn)
{
    StartFront();
    const std::uint16_t port = front->Port();
    const auto client = ConnectSocket();

    // Too large, too deep or broken: refused with the request's id, which the client pairs, and the same socket goes
    // on.
    const struct {
        // The id stands in the frame text as well, so that the answer can be paired with it. In
        // the frame for 9 it comes after the body and with spaces around it, so the server has to
        // find it wherever it stands.
        std::uint64_t id;
        std::string frame;
    } answered[] = {
        {7, R"({"Id":7,"Operation":"GetUserData","Body":")" + std::string(10 * 1024 * 1024, 'x') + "\"}"},
        {8, R"({"Id":8,"Operation":"GetUserData","Body":)" + std::string(10'000, '[')},
        {9, R"({"Operation":"GetUserData","Body":{"Keys":["A"]}, "Id" : 9 ,"WriteId":)"},
        {10, R"({"Id":10,"Operation":"GetUserData","Body":{"Keys":["A")"},
    };
    for (const auto& [id, frame] : answered) {
        // SendRaw sends the text as it is and waits for the answer with this id.
        const auto answer = TestClient::Read<wire::Nothing>(client->SendRaw(frame, id));
        EXPECT_EQ(answer.Code(), wire::Errors::BadRequest) << id << (answer.fault ? answer.fault->Message : "");
    }
    EXPECT_FALSE(client->LoginWithDevice().empty());

    asio::io_context io;
    // A frame with no id to answer closes its socket, saying why.
    for (const std::string& frame : {std::string(10 * 1024 * 1024, 'x'), std::string(10'000, '['),
                                     std::string(R"({"Operation":"GetUserData","Id":"7"})")}) {
        // None of the three frames has a usable id: two have none at all, and in the third it is
        // the text "7" and not a number. Each gets a fresh socket, because the server closes it.
        websocket::stream<beast::tcp_stream> socket(Dial(io, port));
        socket.handshake("127.0.0.1", "/v1/socket");
        beast::error_code error;
        // The write's error is passed over: the server may close before it has taken all of the 10
        // MB. What counts is the read that follows.
        socket.write(asio::buffer(frame), error);
        beast::flat_buffer buffer;
        socket.read(buffer, error);
        // This error means that a proper WebSocket close arrived, which is what makes the code and
        // the reason below available; a bare disconnect would give another error.
        EXPECT_EQ(error, websocket::error::closed) << error.message();
        EXPECT_EQ(socket.reason().code, websocket::close_code::policy_error);
        EXPECT_FALSE(socket.reason().reason.empty());
    }

    {
        // A body of 10 MB is refused before it is read.
        beast::tcp_stream stream = Dial(io, port);
        // Only the header is sent: the answer comes before any of the body is read.
        const std::string head =
            "POST /v1/GetTitleData HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10485760\r\n\r\n";
        // The server has to judge by the announced length alone. If it waited for the body, no
        // answer would come, as none is sent.
        asio::write(stream, asio::buffer(head));
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response);
        EXPECT_EQ(response.result(), http::status::payload_too_large);
    }
    {
        // So is a header without end.
        beast::tcp_stream stream = Dial(io, port);
        // No blank line ends the header, so the server can only stop at a size limit of its own.
        const std::string head = "GET /readyz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: " + std::string(64 * 1024, 'a');
        beast::error_code error;
        asio::write(stream, asio::buffer(head), error);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response, error);
        // Both outcomes are accepted: the server may close while the client is still writing, and
        // the answer can then be lost with the connection.
        EXPECT_TRUE(error || response.result() == http::status::request_header_fields_too_large) << response.result();
    }
    {
        // Random bytes where WebSocket frames belong close that socket.
        websocket::stream<beast::tcp_stream> socket(Dial(io, port));
        socket.handshake("127.0.0.1", "/v1/socket");
        // The seed is fixed, so every run sends the same bytes.
        std::mt19937 random(7);
        std::string noise(4096, '\0');
        for (char& byte : noise)
            byte = char(random());
        beast::error_code error;
        // Written to the layer below the WebSocket stream, which would otherwise wrap the bytes in
        // a valid frame.
        asio::write(socket.next_layer(), asio::buffer(noise), error);
        beast::flat_buffer buffer;
        socket.next_layer().expires_after(10s);
        socket.read(buffer, error);
        EXPECT_TRUE(error) << "the server answered noise";
    }
    {
        // Random bytes in place of a request get a 400 or a closed socket.
        beast::tcp_stream stream = Dial(io, port);
        std::mt19937 random(11);
        std::string noise(4096, '\0');
        for (char& byte : noise)
            byte = char(random());
        beast::error_code error;
        asio::write(stream, asio::buffer(noise), error);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response, error);
        EXPECT_TRUE(error || response.result() == http::status::bad_request) << response.result();
    }
    // The client that was there from the start still has its socket and its login, and a new one
    // is let in too.
    EXPECT_TRUE(client->Call(wire::GetUserData{}));
    EXPECT_FALSE(ConnectSocket()->LoginWithDevice().empty());
}

// Fills one address's places, checks that the next socket is closed, that another address is
// unaffected and that a freed place is given out again.
TEST_F(NetTest, AnAddressHasOnlySoManySockets)
{
    StartFront({.connectionsPerAddress = 3});
    const std::uint16_t port = front->Port();
    asio::io_context io;
    std::vector<beast::tcp_stream> held;
    for (int socket = 0; socket < 3; ++socket)
        held.push_back(Dial(io, port));
    // The connection itself succeeds, since the system accepts it; the server's refusal shows only
    // as a close right after.
    beast::tcp_stream extra = Dial(io, port);
    EXPECT_TRUE(ClosedByServer(extra));

    EXPECT_EQ(Http(port, http::verb::get, "/readyz", {}, {}, "127.0.0.2").status, 200) << "another address";
    held.pop_back();
    bool admitted = false;
    // The server learns of the closed socket in its own time, so the request is tried again for
    // some two seconds.
    for (int attempt = 0; attempt < 100 && !admitted; ++attempt) {
        admitted = Http(port, http::verb::get, "/readyz").status == 200;
        if (!admitted)
            std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(admitted) << "a place freed is given again";
    EXPECT_NE(front->MetricsText().find("quorvel_connections_refused_total "), std::string::npos);
}

/// A PROXY protocol v2 header naming `source` as the client, or the proxy's own LOCAL one without it.
std::string ProxyHeader(std::optional<std::string> source)
{
    // The length is given because the signature holds a zero byte, at which a plain C string would
    // end.
    std::string header("\r\n\r\n\0\r\nQUIT\n", 12);
    // Version 2 with the LOCAL command, no address family and a length of 0: nothing follows the
    // 16 fixed bytes.
    if (!source)
        return header + std::string("\x20\x00\x00\x00", 4);
    // Version 2 with the PROXY command, TCP over IPv4, and a length of 12: two addresses of 4
    // bytes and two ports of 2.
    header += std::string("\x21\x11\x00\x0c", 4);
    const auto from = asio::ip::make_address_v4(*source).to_bytes();
    const auto to = asio::ip::make_address_v4("127.0.0.1").to_bytes();
    header.append(from.begin(), from.end());
    header.append(to.begin(), to.end());
    // The source port 12345 and the destination port 8080, high byte first.
    return header + std::string("\x30\x39\x1f\x90", 4);
}

/// Whether a request after `header` on a new connection is answered.
bool AnsweredAfter(beast::tcp_stream& stream, const std::string& header)
{
    beast::error_code error;
    // An empty header leaves an ordinary request. The stream belongs to the caller and stays open
    // afterwards, so an answered one goes on holding its place under the address limit.
    asio::write(stream, asio::buffer(header), error);
    http::request<http::string_body> request{http::verb::get, "/readyz", 11};
    request.set(http::field::host, "127.0.0.1");
    http::write(stream, request, error);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response, error);
    return !error && response.result_int() == 200;
}

// With one place per address, whether a second connection is answered shows which address the
// server counted it under: the proxy's own or the one that the header names.
TEST_F(NetTest, ATrustedProxyNamesThePlayerWhomTheLimitsCount)
{
    StartFront({.connectionsPerAddress = 1, .trustedProxies = {"127.0.0.1"}});
    const std::uint16_t port = front->Port();
    asio::io_context io;
    // Two players behind the one proxy each have their place, and each only one.
    beast::tcp_stream first = Dial(io, port);
    EXPECT_TRUE(AnsweredAfter(first, ProxyHeader("127.0.0.9")));
    beast::tcp_stream second = Dial(io, port);
    EXPECT_TRUE(AnsweredAfter(second, ProxyHeader("127.0.0.10")));
    beast::tcp_stream again = Dial(io, port);
    // The first stream is still open and holds the only place of 127.0.0.9.
    EXPECT_FALSE(AnsweredAfter(again, ProxyHeader("127.0.0.9")));
    // The proxy's own health check names nobody, and counts as the proxy.
    beast::tcp_stream check = Dial(io, port);
    EXPECT_TRUE(AnsweredAfter(check, ProxyHeader(std::nullopt)));

    // From a trusted proxy a header is required; from anyone else one is not read as such.
    beast::tcp_stream bare = Dial(io, port, "127.0.0.1");
    EXPECT_FALSE(AnsweredAfter(bare, ""));
    EXPECT_EQ(Http(port, http::verb::get, "/readyz", {}, {}, "127.0.0.2").status, 200);
    // This address is not a trusted proxy, so the header's bytes are read as the start of a
    // request and fail as one.
    beast::tcp_stream forged = Dial(io, port, "127.0.0.3");
    EXPECT_FALSE(AnsweredAfter(forged, ProxyHeader("127.0.0.11")));
}

TEST(ProxyHeader, MalformedHeadersAreRefused)
{
    // Cuts or zero-pads the bytes to the fixed part of a header and asks how many more bytes
    // should follow, or for a refusal.
    const auto fixed = [](std::string bytes) {
        std::array<unsigned char, net::ProxyFixedBytes> head{};
        std::copy_n(bytes.begin(), std::min(bytes.size(), head.size()), head.begin());
        return net::ProxyRestBytes(head);
    };
    const std::string good = ProxyHeader("127.0.0.9");
    EXPECT_EQ(fixed(good).ValueOr(0), 12U);
    // The fallback is 99 so that a refusal cannot pass for the valid length 0.
    EXPECT_EQ(fixed(ProxyHeader(std::nullopt)).ValueOr(99), 0U);
    EXPECT_FALSE(fixed("PROXY TCP4 127.0.0.9 127.0.0.1 1 2\r\n")) << "the text header of version 1";
    std::string version = good;
    // Byte 12 holds the version in its high half: 1 in place of 2.
    version[12] = '\x11';
    EXPECT_FALSE(fixed(version));
    std::string huge = good;
    // Byte 14 is the high byte of the length, which becomes 0x7f0c, or 32524 bytes.
    huge[14] = '\x7f';
    EXPECT_FALSE(fixed(huge));
    std::array<unsigned char, net::ProxyFixedBytes> head{};
    std::copy_n(good.begin(), head.size(), head.begin());
    // Four bytes where the fixed part announces twelve.
    const std::vector<unsigned char> shortRest(4);
    EXPECT_FALSE(net::ProxySource(head, shortRest));
    const std::vector<unsigned char> rest(good.begin() + 16, good.end());
    EXPECT_EQ(net::ProxySource(head, rest).ValueOr({})->to_string(), "127.0.0.9");
}

// A client asks for far more than it reads, and the server must cut it off once its send queue is
// full, without harm to other clients.
TEST_F(NetTest, ASocketThatDoesNotReadIsDropped)
{
    StartFront({.sendQueueBytes = 1024 * 1024});
    const std::uint16_t port = front->Port();
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.socket().open(tcp::v4());
    // Set before connecting, which is why Dial is not used. A small receive buffer leaves the
    // unread answers to pile up on the server's side.
    stream.socket().set_option(asio::socket_base::receive_buffer_size(4096));
    stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    websocket::stream<beast::tcp_stream> socket(std::move(stream));
    socket.handshake("127.0.0.1", "/v1/socket");
    beast::flat_buffer buffer;
    socket.write(asio::buffer(Frame(1, "LoginWithDevice", R"({"DeviceId": "0123456789abcdef0123456789abcdef"})")));
    socket.read(buffer);
    const std::string large(60'000, 'v');
    socket.write(asio::buffer(
        Frame(2, "UpdateUserData",
              fmt::format(R"({{"Data": {{"A": "{0}", "B": "{0}", "C": "{0}", "D": "{0}"}}}})", large), "w1")));
    // The buffer is emptied first, as a read appends to what is already there.
    buffer.consume(buffer.size());
    socket.read(buffer);
    // Each answer is about 240 kB, and the client reads none of them.
    beast::error_code error;
    // The 197 requests ask for some 47 MB in all against a queue of 1 MB. The loop ends early once
    // the server has dropped the socket and a write fails.
    for (std::uint64_t id = 3; id < 200 && !error; ++id)
        socket.write(asio::buffer(Frame(id, "GetUserData", R"({"Keys": ["A", "B", "C", "D"]})")), error);
    bool dropped = false;
    // The drop follows from the server's own writing, so its counter is polled for up to ten
    // seconds or so.
    for (int wait = 0; wait < 200 && !dropped; ++wait) {
        dropped = front->MetricsText().find("quorvel_sockets_dropped_total 1") != std::string::npos;
        if (!dropped)
            std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(dropped) << front->MetricsText();
    EXPECT_FALSE(ConnectSocket()->LoginWithDevice().empty());
}

/// The process's resident memory, in bytes.
std::size_t ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

// Lifts the attempt limits for a test that opens a thousand sockets from only twenty addresses.
class ManySocketsTest : public NetTest {
protected:
    ServerOptions Options() override { return {.liftAttemptLimits = true}; }
};

TEST_F(ManySocketsTest, ManySocketsThatDoNotReadTakeNoMoreThanTheServersBound)
{
    if (UnderASanitizer)
        GTEST_SKIP() << "a sanitizer's own memory is no figure of the server's";
    // A socket's own bound of 8 MB would still allow 8 GB over a thousand sockets, so it is the
    // bound of 256 MB for all of them together that this test puts to work.
    StartFront({.sendQueueBytes = 8 * 1024 * 1024, .outgoingBytes = 256 * 1024 * 1024});
    const std::uint16_t port = front->Port();
    // One player's save of some 240 kB, which every socket asks for again and again and never reads.
    const auto owner = ConnectSocket();
    const std::string large(60'000, 'v');
    const auto login = owner->Call(wire::LoginWithDevice{.DeviceId = "00112233445566778899aabbccddeeff"});
    ASSERT_TRUE(login);
    ASSERT_TRUE(owner->Call(wire::UpdateUserData{.Data = {{"A", large}, {"B", large}, {"C", large}, {"D", large}}}));
    // Server and clients share this process, so the figures below include the thousand client
    // sockets as well as the server's queues.
    const std::size_t before = ResidentBytes();

    constexpr int Sockets = 1000;
    constexpr int Addresses = 20;
    asio::io_context io;
    std::vector<std::unique_ptr<websocket::stream<beast::tcp_stream>>> held;
    for (int at = 0; at < Sockets; ++at) {
        beast::tcp_stream stream(io);
        stream.socket().open(tcp::v4());
        stream.socket().set_option(asio::socket_base::receive_buffer_size(4096));
        stream.socket().bind(tcp::endpoint(asio::ip::make_address(fmt::format("127.0.1.{}", 1 + at % Addresses)), 0));
        stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        auto socket = std::make_unique<websocket::stream<beast::tcp_stream>>(std::move(stream));
        socket->handshake("127.0.0.1", "/v1/socket");
        // Every socket resumes the same session, so one save serves them all. The answer is left
        // unread like the later ones.
        socket->write(asio::buffer(Frame(1, "Resume", fmt::format(R"({{"SessionToken":"{}"}})", login->SessionToken))));
        held.push_back(std::move(socket));
    }
    // Each socket asks for 40 answers, some 9.6 MB, and reads none: without a bound for them all, some 9.6 GB.
    std::size_t most = ResidentBytes();
    for (std::uint64_t round = 0; round < 40; ++round) {
        for (auto& socket : held) {
            beast::error_code error;
            // Errors are passed over: a socket that the server has already dropped fails here,
            // which is expected.
            socket->write(asio::buffer(Frame(2 + round, "GetUserData", R"({"Keys": ["A", "B", "C", "D"]})")), error);
        }
        most = std::max(most, ResidentBytes());
        // Beyond the bound the test has seen enough: it stops before the machine runs short.
        if (most > 1536U * 1024 * 1024)
            break;
    }
    // The server may still be working through requests after the last one is sent, so the peak is
    // watched for five seconds more.
    for (int wait = 0; wait < 100; ++wait) {
        std::this_thread::sleep_for(50ms);
        most = std::max(most, ResidentBytes());
    }
    std::printf("%d sockets from %d addresses that do not read: resident memory %.0f MiB at most, from %.0f MiB\n",
                Sockets, Addresses, double(most) / (1024 * 1024), double(before) / (1024 * 1024));
    EXPECT_LT(most, std::size_t(1024) * 1024 * 1024);
    EXPECT_NE(front->MetricsText().find("quorvel_sockets_dropped_total"), std::string::npos);
    held.clear();
    // Once the others are gone, the player who was connected all along is still served.
    EXPECT_TRUE(owner->Call(wire::GetUserData{.Keys = {"A"}}));
}

// Holds the database's writer so that one socket's requests pile up, and checks that the server
// stops reading that socket instead of taking in everything sent, then reads on once it can.
TEST_F(NetTest, AFloodOfFramesWaitsInItsOwnSocketWhileTheServerIsBehind)
{
    StartFront();
    const std::uint16_t port = front->Port();
    // The database is held, so that the client's first request waits and every later one queues behind it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> holding;
    std::once_flag held;
    // This thread occupies the writer from the moment it signals holding until release is set.
    std::thread holder([&] {
        static_cast<void>(server->GetContext().database->Write([&](db::Transaction&) -> Status {
            // A promise can be set only once; this way the body may run again without throwing.
            std::call_once(held, [&] { holding.set_value(); });
            released.wait();
            return {};
        }));
    });
    // The login must find the writer taken: on a slow machine it could otherwise be answered first.
    holding.get_future().wait();
    asio::io_context io;
    websocket::stream<beast::tcp_stream> socket(Dial(io, port));
    socket.handshake("127.0.0.1", "/v1/socket");
    socket.write(asio::buffer(Frame(1, "LoginWithDevice", R"({"DeviceId": "0123456789abcdef0123456789abcdef"})")));

    constexpr int Flood = 300;
    // Each refused with a short answer, so that the answers that the client leaves unread stay within its send queue.
    const std::string frame = Frame(2, "NoSuchOperation", fmt::format(R"({{"Pad": "{}"}})", std::string(200'000, 'k')));
    // Atomic because the test reads it while the flooding thread is still counting.
    std::atomic<int> sent{0};
    std::thread flooder([&] {
        beast::error_code error;
        for (int count = 0; count < Flood && !error; ++count) {
            // This call blocks once the buffers between client and server are full, so the count
            // stops rising while the server does not read.
            socket.write(asio::buffer(frame), error);
            if (!error)
                ++sent;
        }
        if (error)
            ADD_FAILURE() << error.message();
    });
    // Time for the flood to fill those buffers. 300 frames of 200 kB make 60 MB, and fewer than
    // half may have been handed over by then.
    std::this_thread::sleep_for(1500ms);
    // Before the server reads on, the client can hand over only what the sockets' buffers hold: 60 MB never reach it.
    EXPECT_LT(sent.load(), Flood / 2);
    EXPECT_NE(front->MetricsText().find("quorvel_socket_reads_paused_total 1"), std::string::npos)
        << front->MetricsText();

    // Must come before the joins: the holder waits for it, and the flooder cannot finish until the
    // server reads again.
    release.set_value();
    holder.join();
    flooder.join();
    EXPECT_EQ(sent.load(), Flood) << "the socket is read again once the server has caught up";
    beast::flat_buffer buffer;
    // The answers come in order, so the first to read is the one to the login that waited for the
    // writer. The flooding thread has ended, so the stream is used by one thread at a time.
    socket.read(buffer);
    const auto first = wire::DecodeServerFrame(beast::buffers_to_string(buffer.data()));
    ASSERT_TRUE(first && first->Answer);
    EXPECT_EQ(first->Answer->Id, 1U);
    EXPECT_FALSE(first->Answer->Error) << "the client's own request was served all the same";
}

TEST_F(NetTest, TlsWithTheOperatorsCertificate)
{
    const std::string cert = (folder.Path() / "cert.pem").string();
    const std::string key = (folder.Path() / "key.pem").string();
    // A self-signed certificate, made with the openssl tool, which must be installed. The address
    // is also given as a subject alternative name, which is what a client checks when it connects
    // to an IP address.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                             "subjectAltName=IP:127.0.0.1 -keyout '" +
                             key + "' -out '" + cert + "' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    StartFront({.tlsCertificate = cert, .tlsKey = key});
    const std::string url = "https://127.0.0.1:" + std::to_string(front->Port());

    SocketTransport::Options trusting = SocketOptions();
    // The certificate signed itself, so naming it as trusted is enough for the client to accept
    // it.
    trusting.trustedCertificates = cert;
    EXPECT_FALSE(ConnectSocket(url, trusting)->LoginWithDevice().empty());

    // A certificate that nobody vouches for is not trusted, and plain HTTP is not spoken.
    Watched doubting(url);
    // The refusal shows as a loss without any connection before it.
    EXPECT_TRUE(doubting.WaitFor([&] { return doubting.losses > 0; }));
    EXPECT_EQ(doubting.connects, 0);
    EXPECT_NE(doubting.lastWhy.find("certificate"), std::string::npos) << doubting.lastWhy;
    EXPECT_EQ(Http(front->Port(), http::verb::get, "/readyz").status, 0);

    // A certificate without its key, and then a file with no certificate in it, must both keep the
    // server from starting.
    EXPECT_FALSE(net::HttpServer::Start(*server, {.listen = "127.0.0.1:0", .tlsCertificate = cert}));
    EXPECT_FALSE(net::HttpServer::Start(*server, {.listen = "127.0.0.1:0", .tlsCertificate = key, .tlsKey = key}));
}

TEST_F(NetTest, PlainHttpAwayFromLoopbackIsTheOperatorsChoice)
{
    const auto refused = net::HttpServer::Start(*server, {.listen = "0.0.0.0:0"});
    ASSERT_FALSE(refused);
    // The message has to name the option that allows it, so that an operator knows what to do.
    EXPECT_NE(refused.Message().find("--plain-http"), std::string::npos);
    EXPECT_TRUE(net::HttpServer::Start(*server, {.listen = "0.0.0.0:0", .plainHttp = true}));
    // In turn: nothing at all, no host, no port, a port above 65535, and a port with a letter
    // after it.
    for (const char* listen : {"", "8040", "127.0.0.1:", "127.0.0.1:99999", "127.0.0.1:80x"})
        EXPECT_FALSE(net::HttpServer::Start(*server, {.listen = listen})) << listen;
}

std::uint16_t FreePort()
{
    asio::io_context io;
    // Asking for port 0 makes the system choose; the acceptor closes on return, which leaves the
    // port free for the server to bind.
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return acceptor.local_endpoint().port();
}

// Sends a hundred writes, ends the server with SIGTERM while they are under way, and compares what
// the client was told with what the data holds after a restart.
TEST_F(NetTest, TerminationFinishesEveryAnswerThenStops)
{
    // Each write sets a key of its own, more than the bound of a player's keys.
    server->GetContext().bounds.userDataKeys = 10'000;
    // The port is picked beforehand because Serve returns only when it has finished, so nobody
    // could ask it for the one it got.
    const std::uint16_t port = FreePort();
    std::promise<Status> served;
    std::future<Status> done = served.get_future();
    std::thread serving(
        [&] { served.set_value(net::Serve(*server, {.listen = "127.0.0.1:" + std::to_string(port)})); });
    bool ready = false;
    for (int attempt = 0; attempt < 200 && !ready; ++attempt) {
        ready = Http(port, http::verb::get, "/readyz").status == 200;
        if (!ready)
            std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(ready);

    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    Watched client(url);
    ASSERT_TRUE(client.WaitFor([&] { return client.connects == 1; }));
    client.transport.Send(Frame(1, "LoginWithDevice", R"({"DeviceId": "0123456789abcdef0123456789abcdef"})"));
    ASSERT_TRUE(client.Answer(1));
    constexpr std::uint64_t Writes = 100;
    for (std::uint64_t id = 2; id < 2 + Writes; ++id)
        client.transport.Send(
            Frame(id, "UpdateUserData", fmt::format(R"({{"Data": {{"K{}": "v"}}}})", id), fmt::format("w{}", id)));
    // At least the first write must be done before the signal, so that the check for K2 below
    // holds however early the rest are turned away.
    ASSERT_TRUE(client.Answer(2));
    // Once the server has read them all, the signal comes.
    bool read = false;
    // The total must reach 101, the hundred writes and the login. Without this wait some frames
    // could still be on their way when the signal comes, and would get no answer at all.
    for (int attempt = 0; attempt < 500 && !read; ++attempt) {
        const std::string metrics = server->GetContext().metrics.Text();
        read = metrics.find(fmt::format("quorvel_requests_total {}\n", Writes + 1)) != std::string::npos;
        if (!read)
            std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(read);
    // Sent to the test's own process, where SIGTERM would by default end the run. It is therefore
    // sent only after the server has been seen serving.
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    ASSERT_EQ(done.wait_for(Patience), std::future_status::ready);
    serving.join();
    EXPECT_TRUE(done.get());

    // Each request gets its answer: done, or "busy" for those that came once the server had stopped taking work.
    std::set<std::string> written;
    for (std::uint64_t id = 2; id < 2 + Writes; ++id) {
        // A short wait is enough, since Serve has already returned and the answers should have
        // been sent before that.
        const auto answer = client.Answer(id, 1s);
        ASSERT_TRUE(answer) << "no answer to " << id;
        if (!answer->Error)
            written.insert(fmt::format("K{}", id));
        else
            EXPECT_EQ(answer->Error->Code, wire::Errors::Busy) << id << ": " << answer->Error->Message;
    }
    EXPECT_TRUE(written.contains("K2"));
    EXPECT_TRUE(client.WaitFor([&] { return client.losses == 1; }));
    EXPECT_EQ(Http(port, http::verb::get, "/readyz").status, 0) << "no new sockets after a drain";

    // Every write answered is there when the server comes back, and no other.
    StartServer();
    const auto again = Connect();
    again->LoginWithDevice("0123456789abcdef0123456789abcdef");
    // Every key is asked for, also those of the writes refused as busy, so that one stored in
    // spite of its refusal would show.
    wire::GetUserData everything;
    for (std::uint64_t id = 2; id < 2 + Writes; ++id)
        everything.Keys.push_back(fmt::format("K{}", id));
    const auto data = again->Call(everything);
    ASSERT_TRUE(data);
    std::set<std::string> kept;
    for (const auto& [key, value] : data->Data)
        kept.insert(key);
    // Equality checks both directions: a missing key would be a write confirmed but lost, and an
    // extra one a write refused but done.
    EXPECT_EQ(kept, written);
}

TEST_F(NetTest, TheGamesTransportComesBackWhenTheServerDoes)
{
    StartFront();
    const std::uint16_t port = front->Port();
    Watched client("http://127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(client.WaitFor([&] { return client.connects == 1; }));
    client.transport.Send(Frame(1, "LoginWithDevice", R"({"DeviceId": "0123456789abcdef0123456789abcdef"})"));
    const auto login = client.Answer(1);
    ASSERT_TRUE(login && !login->Error);
    // Kept for later: after the restart the client proves with it that its session outlived the
    // server.
    const std::string token = *login->Body["SessionToken"].AsText();

    StopServer();
    ASSERT_TRUE(client.WaitFor([&] { return client.losses == 1; }));
    client.transport.Send(Frame(2, "GetUserData", "{}"));
    StartServer();
    // The same port again, since the transport keeps trying the address that it was given.
    StartFront({.listen = "127.0.0.1:" + std::to_string(port)});
    ASSERT_TRUE(client.WaitFor([&] { return client.connects == 2; })) << client.lastWhy;
    EXPECT_EQ(client.losses, 1) << "one loss is told once, however many attempts it takes";
    client.transport.Send(Frame(3, "Resume", fmt::format(R"({{"SessionToken": "{}"}})", token)));
    const auto resumed = client.Answer(3);
    ASSERT_TRUE(resumed);
    EXPECT_FALSE(resumed->Error);
    // The answer to 3 has come by now. Had frame 2 been kept for the new connection it would have
    // gone out before 3, so a short wait is enough.
    EXPECT_FALSE(client.Answer(2, 100ms)) << "a frame sent with no connection is dropped";
}

TEST(SocketAddress, ComesFromTheServersAddress)
{
    // Shows what is filled in: port 443 for the secure schemes, /v1/socket when the path is empty
    // or just a slash, while another path is kept. The brackets around an IPv6 address are taken
    // off.
    const struct {
        const char* url;
        bool secure;
        const char* host;
        const char* port;
        const char* path;
    } good[] = {
        {"http://127.0.0.1:8040", false, "127.0.0.1", "8040", "/v1/socket"},
        {"https://play.example.org", true, "play.example.org", "443", "/v1/socket"},
        {"http://[::1]:9000/", false, "::1", "9000", "/v1/socket"},
        {"ws://localhost:1/elsewhere", false, "localhost", "1", "/elsewhere"},
        {"wss://h", true, "h", "443", "/v1/socket"},
    };
    for (const auto& [url, secure, host, port, path] : good) {
        const Result<SocketAddress> address = SocketAddress::Parse(url);
        ASSERT_TRUE(address) << url;
        EXPECT_EQ(address->secure, secure) << url;
        EXPECT_EQ(address->host, host) << url;
        EXPECT_EQ(address->port, port) << url;
        EXPECT_EQ(address->path, path) << url;
    }
    // In turn: an empty text, no scheme, an unknown scheme, no host, a port without a host, a port
    // that is no number, and a user name before the host.
    for (const char* url : {"", "127.0.0.1:8040", "ftp://h", "http://", "http://:80", "http://h:x", "http://u@h"})
        EXPECT_FALSE(SocketAddress::Parse(url)) << url;
}

} // namespace
} // namespace quorvel::server
