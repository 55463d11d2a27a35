// quorvel-load: an open-loop load generator for quorvel-server, and the bare server it is measured against.
//
//   quorvel-load floor --listen 127.0.0.1:PORT
//   quorvel-load tree-floor --listen 127.0.0.1:PORT [--players TEAMS]
//   quorvel-load run --target 127.0.0.1:PORT --scenario NAME --rate N --seconds N [--connections N] [--addresses N]
//                    [--first-address N]
//   quorvel-load flood --target 127.0.0.1:PORT --frames N --frame-bytes N --seconds N
//   quorvel-load record --target 127.0.0.1:PORT --frame-bytes N --seconds N
//
// Requests leave on a fixed schedule whatever the answers, and each one's latency counts from the moment it was due,
// so that a server falling behind shows as queueing rather than as a slower generator. The connections come from
// 127.0.0.1, 127.0.0.2, ... in turn (from 127.0.0.N on, with --first-address N: a server that trusts 127.0.0.1 as its
// proxy is then reached directly). Scenarios: "new-login" (a new device each time), "returning-login" (devices made
// before the run), "save" (10 keys of a cloud save, over HTTP), "rank" (a rank and its page, "getLeaderboardV3",
// through the socket), "post" (a score put on the rank's board, through the socket), "sign-in-storm" (a player's
// plain reads through the socket while 60 other sockets sign in with a password at once, once a second), and
// "floor-http" / "floor-socket", the same shapes of request with an answer that does nothing.
// It prints one line: the scenario, the rate achieved, p50, p99 and p99.9 in milliseconds, the errors (answers that
// refused or failed, and requests whose connection failed), and the requests still unanswered when the run ended, which
// a saturated server has taken but not yet worked off. A flood is one socket that sends its frames as fast as the
// server takes them and reads nothing, for the seconds given; it prints how many frames went. A record is one player
// who fills their record of the realtime tree to some --frame-bytes and then writes a whole number into it, each
// write as soon as the last is answered, for the seconds given; it prints how many writes went. The tree's floor is the
// bare server of the realtime rows, which realtime-load drives as it drives quorvel-server: it logs players in, makes
// teams, keeps each path's listeners and sends each push on to them, and answers a team search and a page of a chat
// with fixed answers of the sizes that quorvel-server gives.

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    std::string mode;
    std::string listen = "127.0.0.1:8041";
    std::string target = "127.0.0.1:8040";
    std::string scenario = "floor-http";
    std::string records = "benchmarks/load/CloudSave.json";
    double rate = 1000;
    double seconds = 10;
    int connections = 32;
    int addresses = 4;
    int firstAddress = 1;
    int players = 1000;
    int frames = 1500;
    int frameBytes = 200'000;
};

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "quorvel-load: %s\n", message.c_str());
    std::exit(1);
}

tcp::endpoint Endpoint(const std::string& text)
{
    const auto colon = text.rfind(':');
    if (colon == std::string::npos)
        Fail(text + " is not HOST:PORT");
    return {asio::ip::make_address(text.substr(0, colon)),
            static_cast<unsigned short>(std::stoi(text.substr(colon + 1)))};
}

/// The value of a text field in a flat JSON answer, enough for the session token and such.
std::string Field(const std::string& json, const std::string& name)
{
    const std::string key = "\"" + name + "\":\"";
    const auto at = json.find(key);
    if (at == std::string::npos)
        return {};
    const auto from = at + key.size();
    return json.substr(from, json.find('"', from) - from);
}

/// An answer frame with no error.
bool Succeeded(const std::string& answer)
{
    return answer.find("\"Error\":null") != std::string::npos;
}

std::string DeviceId(std::mt19937_64& random)
{
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

// --- The floor ------------------------------------------------------------------------------------------------------

constexpr std::string_view FixedAnswer = R"({"Answer":{"Id":1,"Error":null,"Body":{}},"Event":null})";

void FloorSocket(websocket::stream<tcp::socket> socket)
{
    beast::flat_buffer buffer;
    beast::error_code error;
    while (true) {
        socket.read(buffer, error);
        if (error)
            return;
        // The answer carries the request's Id, which is all a client pairs it by.
        const std::string frame = beast::buffers_to_string(buffer.data());
        buffer.consume(buffer.size());
        const auto at = frame.find("\"Id\":");
        const std::string id =
            at == std::string::npos ? "0" : frame.substr(at + 5, frame.find_first_of(",}", at) - at - 5);
        const std::string answer = R"({"Answer":{"Id":)" + id + R"(,"Error":null,"Body":{}},"Event":null})";
        socket.text(true);
        socket.write(asio::buffer(answer), error);
        if (error)
            return;
    }
}

/// A bare server on one thread: every HTTP request answered with the same body, every socket frame with the same
/// answer. What quorvel-server does beyond it is its own cost.
class FloorSession : public std::enable_shared_from_this<FloorSession> {
public:
    explicit FloorSession(tcp::socket socket) : stream(std::move(socket)) {}
    void Read()
    {
        request = {};
        http::async_read(stream, buffer, request, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error)
                return;
            if (websocket::is_upgrade(self->request)) {
                // Sockets of the floor take a thread each: the floor is measured with a few of them.
                std::thread([socket = std::move(self->stream.socket()), request = std::move(self->request)]() mutable {
                    websocket::stream<tcp::socket> ws(std::move(socket));
                    beast::error_code error;
                    ws.accept(request, error);
                    if (!error)
                        FloorSocket(std::move(ws));
                }).detach();
                return;
            }
            self->response = {http::status::ok, 11};
            self->response.set(http::field::content_type, "application/json");
            self->response.body() = FixedAnswer;
            self->response.keep_alive(self->request.keep_alive());
            self->response.prepare_payload();
            http::async_write(self->stream, self->response, [self](beast::error_code error, std::size_t) {
                if (!error && self->response.keep_alive())
                    self->Read();
            });
        });
    }

private:
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
};

void Accept(tcp::acceptor& acceptor)
{
    acceptor.async_accept([&acceptor](beast::error_code error, tcp::socket socket) {
        if (!error) {
            socket.set_option(tcp::no_delay(true));
            std::make_shared<FloorSession>(std::move(socket))->Read();
        }
        Accept(acceptor);
    });
}

int Floor(const Options& options)
{
    asio::io_context io(1);
    tcp::acceptor acceptor(io, Endpoint(options.listen));
    std::printf("listening on %s\n", options.listen.c_str());
    std::fflush(stdout);
    Accept(acceptor);
    io.run();
    return 0;
}

// --- The tree's floor -----------------------------------------------------------------------------------------------

/// What the tree's floor answers from: the listeners of each path, and the teams whose names a search ranges over.
struct TreeFloorState {
    std::map<std::string, std::vector<std::weak_ptr<class TreeFloorSocket>>> listeners;
    std::vector<std::string> names;
    std::string page;
    std::uint64_t groups = 0;
};

std::string AnswerFrame(const std::string& id, const std::string& body)
{
    return R"({"Answer":{"Id":)" + id + R"(,"Error":null,"Body":)" + body + R"(},"Event":null})";
}

/// One socket of the tree's floor, on the floor's one thread: each request answered at once with a fixed answer of
/// its shape, and a push sent on to every socket that listens to its path as one frame, made once for all of them.
class TreeFloorSocket : public std::enable_shared_from_this<TreeFloorSocket> {
public:
    TreeFloorSocket(tcp::socket socket, TreeFloorState& state) : ws(std::move(socket)), state(state) {}
    void Start(http::request<http::string_body> request)
    {
        ws.text(true);
        ws.async_accept(request, [self = shared_from_this()](beast::error_code error) {
            if (!error)
                self->Read();
        });
    }
    void Send(std::shared_ptr<const std::string> frame)
    {
        outgoing.push_back(std::move(frame));
        if (outgoing.size() == 1)
            Write();
    }

private:
    void Read()
    {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error)
                return;
            const std::string frame = beast::buffers_to_string(self->buffer.data());
            self->buffer.consume(self->buffer.size());
            self->Answer(frame);
            self->Read();
        });
    }
    void Write()
    {
        ws.async_write(asio::buffer(*outgoing.front()),
                       [self = shared_from_this()](beast::error_code error, std::size_t) {
                           if (error)
                               return;
                           self->outgoing.pop_front();
                           if (!self->outgoing.empty())
                               self->Write();
                       });
    }
    void Answer(const std::string& frame)
    {
        const auto at = frame.find("\"Id\":");
        const std::string id =
            at == std::string::npos ? "0" : frame.substr(at + 5, frame.find_first_of(",}", at) - at - 5);
        const std::string operation = Field(frame, "Operation");
        const std::string path = Field(frame, "Path");
        std::string body = "{}";
        if (operation == "LoginWithDevice") {
            // A device is always the same player, as the generator expects of a server.
            body = R"({"PlayerId":"P)" + Field(frame, "DeviceId") + R"(","SessionToken":"s"})";
        } else if (operation == "CreateGroup") {
            body = R"({"Group":{"Id":"G)" + std::to_string(++state.groups) + R"(","Type":"group"}})";
        } else if (operation == "RealtimeListen") {
            state.listeners[path].push_back(weak_from_this());
        } else if (operation == "RealtimePush") {
            // The pushed value goes out as it came, in a child-added event of a fixed shape.
            const auto value = frame.find("\"Value\":");
            const std::string pushed =
                value == std::string::npos ? "null" : frame.substr(value + 8, frame.size() - value - 8 - 2);
            const auto event = std::make_shared<const std::string>(
                R"({"Answer":null,"Event":{"Channel":"realtime","Body":{"ListenerId":1,"Kind":"child_added","Key":"K","Value":)" +
                pushed + "}}}");
            for (const std::weak_ptr<TreeFloorSocket>& listener : state.listeners[path])
                if (const std::shared_ptr<TreeFloorSocket> socket = listener.lock())
                    socket->Send(event);
            body = R"({"Key":"K"})";
        } else if (operation == "RealtimeRead" && path.starts_with("messages/")) {
            body = state.page;
        } else if (operation == "RealtimeRead" && path == "groups") {
            body = Search(Field(frame, "StartAt"));
        }
        Send(std::make_shared<const std::string>(AnswerFrame(id, body)));
    }
    /// The first 50 teams whose names begin with the one asked, as a search of the tree finds them.
    std::string Search(const std::string& prefix) const
    {
        std::string body = R"({"Value":{)";
        int found = 0;
        for (auto name = std::ranges::lower_bound(state.names, prefix);
             name != state.names.end() && name->starts_with(prefix) && found < 50; ++name, ++found) {
            const std::string team = "T" + name->substr(5);
            body += (found ? "," : "") + ("\"" + team + R"(":{"groupId":")" + team + R"(","groupName":")" + *name +
                                          R"(","groupType":1,"memberIds_v2":{"P000000000000000":0}})");
        }
        return body + "}}";
    }

    websocket::stream<tcp::socket> ws;
    TreeFloorState& state;
    beast::flat_buffer buffer;
    std::deque<std::shared_ptr<const std::string>> outgoing;
};

void AcceptTree(tcp::acceptor& acceptor, TreeFloorState& state)
{
    acceptor.async_accept([&acceptor, &state](beast::error_code error, tcp::socket socket) {
        if (!error) {
            socket.set_option(tcp::no_delay(true));
            auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
            auto buffer = std::make_shared<beast::flat_buffer>();
            auto request = std::make_shared<http::request<http::string_body>>();
            http::async_read(
                *stream, *buffer, *request, [stream, buffer, request, &state](beast::error_code error, std::size_t) {
                    if (!error && websocket::is_upgrade(*request))
                        std::make_shared<TreeFloorSocket>(stream->release_socket(), state)->Start(std::move(*request));
                });
        }
        AcceptTree(acceptor, state);
    });
}

/// The bare server of the tree's rows, on one thread: its teams' names "Team 0"... (as many as --players), a page of
/// 500 messages in the shape of the chats' own, and the listeners of each path, to which each push is sent on.
int TreeFloor(const Options& options)
{
    TreeFloorState state;
    for (int team = 0; team < options.players; ++team)
        state.names.push_back("Team " + std::to_string(team));
    std::ranges::sort(state.names);
    state.page = R"({"Value":{)";
    for (int message = 1; message <= 500; ++message) {
        char key[16];
        std::snprintf(key, sizeof key, "M%07d", message + 500);
        state.page += (message > 1 ? "," : "") +
                      ("\"" + std::string(key) +
                       R"(":{"senderUserId":"s","senderNickname":"n","text":"hello","time":"t","timestamp":)" +
                       std::to_string(message + 500) + R"(,"messageType":0})");
    }
    state.page += "}}";
    asio::io_context io(1);
    tcp::acceptor acceptor(io, Endpoint(options.listen));
    std::printf("listening on %s\n", options.listen.c_str());
    std::fflush(stdout);
    AcceptTree(acceptor, state);
    io.run();
    return 0;
}

// --- The measure ----------------------------------------------------------------------------------------------------

struct Tally {
    std::vector<std::uint32_t> micros;
    std::uint64_t errors = 0;
    std::string firstError;
    void Took(Clock::time_point due, bool ok, const std::string& answer)
    {
        micros.push_back(static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - due).count()));
        if (!ok) {
            if (errors++ == 0)
                firstError = answer.substr(0, 200);
        }
    }
};

/// A request due at a moment: the operation, the body, and the session it goes with (over HTTP).
struct Job {
    Clock::time_point due;
    std::string operation;
    std::string body;
    std::string session;
};

tcp::socket ConnectFrom(asio::io_context& io, int index, const Options& options, const tcp::endpoint& target)
{
    tcp::socket socket(io);
    socket.open(tcp::v4());
    const auto from = asio::ip::make_address_v4(0x7F000000u + static_cast<unsigned>(options.firstAddress) +
                                                static_cast<unsigned>(index % options.addresses));
    socket.bind({from, 0});
    socket.connect(target);
    socket.set_option(tcp::no_delay(true));
    return socket;
}

/// One keep-alive HTTP connection: one request at a time, the rest waiting their turn with their due time running.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    HttpClient(tcp::socket socket, Tally& tally) : stream(std::move(socket)), tally(tally) {}
    void Send(Job job)
    {
        waiting.push_back(std::move(job));
        if (!busy)
            Next();
    }
    std::size_t Waiting() const { return waiting.size() + (busy ? 1 : 0); }

private:
    void Next()
    {
        if (waiting.empty())
            return;
        busy = true;
        current = std::move(waiting.front());
        waiting.pop_front();
        request = {http::verb::post, "/v1/" + current.operation, 11};
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::content_type, "application/json");
        if (!current.session.empty())
            request.set(http::field::authorization, "Bearer " + current.session);
        request.body() = current.body;
        request.prepare_payload();
        http::async_write(stream, request, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error)
                return self->Broken(error);
            self->response = {};
            http::async_read(self->stream, self->buffer, self->response, [self](beast::error_code error, std::size_t) {
                if (error)
                    return self->Broken(error);
                const std::string& body = self->response.body();
                self->tally.Took(self->current.due, self->response.result() == http::status::ok && Succeeded(body),
                                 body);
                self->busy = false;
                self->Next();
            });
        });
    }
    void Broken(beast::error_code error)
    {
        // Everything on a broken connection fails.
        tally.Took(current.due, false, "connection: " + error.message());
        for (const Job& job : waiting)
            tally.Took(job.due, false, "connection: " + error.message());
        waiting.clear();
        busy = true;
    }

    beast::tcp_stream stream;
    Tally& tally;
    std::deque<Job> waiting;
    Job current;
    bool busy = false;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
};

/// One socket: requests go out when due, each with its own Id, and answers are paired back by it.
class SocketClient : public std::enable_shared_from_this<SocketClient> {
public:
    SocketClient(websocket::stream<tcp::socket> socket, Tally& tally) : ws(std::move(socket)), tally(tally) {}
    void Start() { Read(); }
    void Send(Job job)
    {
        const std::uint64_t id = ++lastId;
        due.emplace(id, job.due);
        outgoing.push_back("{\"Id\":" + std::to_string(id) + ",\"Operation\":\"" + job.operation +
                           "\",\"WriteId\":\"\",\"Body\":" + job.body + "}");
        if (!writing)
            Write();
    }
    std::size_t Waiting() const { return due.size(); }

private:
    void Write()
    {
        if (outgoing.empty()) {
            writing = false;
            return;
        }
        writing = true;
        ws.text(true);
        ws.async_write(asio::buffer(outgoing.front()),
                       [self = shared_from_this()](beast::error_code error, std::size_t) {
                           if (error)
                               return self->Broken(error);
                           self->outgoing.pop_front();
                           self->Write();
                       });
    }
    void Read()
    {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error)
                return self->Broken(error);
            const std::string frame = beast::buffers_to_string(self->buffer.data());
            self->buffer.consume(self->buffer.size());
            const auto at = frame.find("\"Answer\":{\"Id\":");
            if (at != std::string::npos) {
                const std::uint64_t id = std::strtoull(frame.c_str() + at + 15, nullptr, 10);
                if (const auto found = self->due.find(id); found != self->due.end()) {
                    self->tally.Took(found->second, Succeeded(frame), frame);
                    self->due.erase(found);
                }
            }
            self->Read();
        });
    }
    void Broken(beast::error_code error)
    {
        if (dead)
            return;
        dead = true;
        for (const auto& [id, when] : due)
            tally.Took(when, false, "socket: " + error.message());
        due.clear();
    }

    websocket::stream<tcp::socket> ws;
    Tally& tally;
    std::uint64_t lastId = 0;
    std::unordered_map<std::uint64_t, Clock::time_point> due;
    std::deque<std::string> outgoing;
    bool writing = false;
    bool dead = false;
    beast::flat_buffer buffer;
};

/// A socket that signs in with a password, untimed: the hashes it asks for are the load that the timed requests are
/// measured under.
class StormSocket : public std::enable_shared_from_this<StormSocket> {
public:
    StormSocket(websocket::stream<tcp::socket> socket, const bool& stopping)
        : ws(std::move(socket)), timer(ws.get_executor()), stopping(stopping)
    {}
    void Start(Clock::time_point first)
    {
        next = first;
        Wait();
    }
    std::uint64_t answered = 0;
    std::uint64_t busy = 0;

private:
    /// All the storm's sockets sign in at once, once a second.
    void Wait()
    {
        if (stopping)
            return;
        timer.expires_at(next);
        next += std::chrono::seconds(1);
        timer.async_wait([self = shared_from_this()](beast::error_code error) {
            if (!error)
                self->Send();
        });
    }
    void Send()
    {
        frame =
            R"({"Id":)" + std::to_string(++lastId) +
            R"(,"Operation":"SignIn","WriteId":"","Body":{"Account":{"Name":"storm","Password":"storm password"}}})";
        ws.text(true);
        ws.async_write(asio::buffer(frame), [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error)
                return;
            self->ws.async_read(self->buffer, [self](beast::error_code error, std::size_t) {
                if (error)
                    return;
                const std::string answer = beast::buffers_to_string(self->buffer.data());
                self->buffer.consume(self->buffer.size());
                ++self->answered;
                self->busy += answer.find("\"Code\":1004") != std::string::npos ? 1 : 0;
                self->Wait();
            });
        });
    }

    websocket::stream<tcp::socket> ws;
    asio::steady_timer timer;
    const bool& stopping;
    Clock::time_point next;
    std::uint64_t lastId = 0;
    std::string frame;
    beast::flat_buffer buffer;
};

/// One request answered before the run, on a connection of its own; its answer frame.
std::string Once(asio::io_context& io, const Options& options, const tcp::endpoint& target,
                 const std::string& operation, const std::string& body, const std::string& session = {})
{
    beast::tcp_stream stream(ConnectFrom(io, 0, options, target));
    http::request<http::string_body> request{http::verb::post, "/v1/" + operation, 11};
    request.set(http::field::host, "127.0.0.1");
    if (!session.empty())
        request.set(http::field::authorization, "Bearer " + session);
    request.body() = body;
    request.prepare_payload();
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    return response.body();
}

/// A socket that has logged in as a new player and put `score` on the board that the rank is read from.
websocket::stream<tcp::socket> RankSocket(asio::io_context& io, int index, const Options& options,
                                          const tcp::endpoint& target, std::mt19937_64& random, bool floor,
                                          std::int64_t score)
{
    websocket::stream<tcp::socket> ws(ConnectFrom(io, index, options, target));
    ws.handshake("127.0.0.1", "/v1/socket");
    ws.text(true);
    const auto ask = [&](const std::string& frame) {
        ws.write(asio::buffer(frame));
        beast::flat_buffer buffer;
        ws.read(buffer);
        const std::string answer = beast::buffers_to_string(buffer.data());
        if (!Succeeded(answer))
            Fail("preparing a socket: " + answer.substr(0, 200));
    };
    if (floor)
        return ws;
    ask(R"({"Id":1,"Operation":"LoginWithDevice","WriteId":"","Body":{"DeviceId":")" + DeviceId(random) +
        R"(","CreateAccount":true}})");
    ask(R"({"Id":2,"Operation":"UpdateStatistics","WriteId":"","Body":{"Statistics":[{"StatisticName":"Tournament","Value":)" +
        std::to_string(score) + "}]}}");
    return ws;
}

std::string SaveBody(const std::string& recordsPath)
{
    std::ifstream in(recordsPath);
    if (!in)
        Fail("cannot read " + recordsPath);
    std::stringstream text;
    text << in.rdbuf();
    // The file is one object of key to JSON text; the request is {"Data": that}, ten keys of it.
    const std::string all = text.str();
    std::string data = "{";
    std::size_t at = 0;
    for (int key = 0; key < 10; ++key) {
        const auto open = all.find("\n \"", at);
        if (open == std::string::npos)
            Fail(recordsPath + " has fewer than ten keys");
        auto end = all.find('\n', open + 1);
        std::string line = all.substr(open + 2, end - open - 2);
        if (!line.empty() && line.back() == ',')
            line.pop_back();
        data += (key ? "," : "") + line;
        at = end;
    }
    return "{\"Data\":" + data + "}}";
}

int Run(const Options& options)
{
    asio::io_context io(1);
    const tcp::endpoint target = Endpoint(options.target);
    std::mt19937_64 random{std::random_device{}()};
    Tally tally;
    const std::string& scenario = options.scenario;
    const bool storm = scenario == "sign-in-storm";
    const bool socket = scenario == "rank" || scenario == "post" || scenario == "floor-socket" || storm;
    const bool floor = scenario.starts_with("floor");

    // Made before the run, and not timed: the returning players' devices, the savers' sessions.
    std::vector<std::string> devices;
    std::vector<std::string> sessions;
    const std::string saveBody = SaveBody(options.records);
    if (scenario == "returning-login" || scenario == "save") {
        for (int player = 0; player < options.players; ++player) {
            devices.push_back(DeviceId(random));
            const std::string answer = Once(io, options, target, "LoginWithDevice",
                                            R"({"DeviceId":")" + devices.back() + R"(","CreateAccount":true})");
            if (!Succeeded(answer))
                Fail("making a player: " + answer.substr(0, 200));
            sessions.push_back(Field(answer, "SessionToken"));
        }
    }

    // The storm's account, made once; a second run finds it there.
    bool stopping = false;
    std::vector<std::shared_ptr<StormSocket>> storms;
    if (storm) {
        (void)Once(io, options, target, "CreateAccount", R"({"Account":{"Name":"storm","Password":"storm password"}})");
        for (int index = 0; index < 60; ++index) {
            websocket::stream<tcp::socket> ws(ConnectFrom(io, index + 1, options, target));
            ws.handshake("127.0.0.1", "/v1/socket");
            storms.push_back(std::make_shared<StormSocket>(std::move(ws), stopping));
        }
    }

    std::vector<std::shared_ptr<HttpClient>> https;
    std::vector<std::shared_ptr<SocketClient>> sockets;
    // Each socket's player's score on the board: its first post may be anything, and each post after it rises as one
    // won level can, by less than a level's tournament points, as the server holds.
    std::vector<std::int64_t> scores;
    for (int index = 0; index < options.connections; ++index) {
        if (socket) {
            scores.push_back(std::int64_t(random() % 100000));
            sockets.push_back(std::make_shared<SocketClient>(
                RankSocket(io, index, options, target, random, floor, scores.back()), tally));
            sockets.back()->Start();
        } else {
            https.push_back(std::make_shared<HttpClient>(ConnectFrom(io, index, options, target), tally));
        }
    }

    const std::string rankBody =
        R"({"FunctionName":"getLeaderboardV3","FunctionParameter":{"inputValue":"","Leaderboardname":"Tournament","PositionFrom":0}})";
    std::uint64_t sent = 0;
    const auto make = [&](Clock::time_point due) {
        Job job{.due = due};
        if (scenario == "new-login") {
            job.operation = "LoginWithDevice";
            job.body = R"({"DeviceId":")" + DeviceId(random) + R"(","CreateAccount":true})";
        } else if (scenario == "returning-login") {
            job.operation = "LoginWithDevice";
            job.body = R"({"DeviceId":")" + devices[sent % devices.size()] + R"(","CreateAccount":true})";
        } else if (scenario == "save" || scenario == "floor-http") {
            // The floor is sent the cloud save, the largest of the bodies.
            job.operation = "UpdateUserData";
            job.body = saveBody;
            job.session = sessions.empty() ? "" : sessions[sent % sessions.size()];
        } else if (storm) {
            job.operation = "GetUserData";
            job.body = R"({"Keys":["GameClassic"]})";
        } else if (scenario == "post") {
            job.operation = "UpdateStatistics";
            std::int64_t& score = scores[sent % scores.size()];
            score += std::int64_t(random() % 200);
            job.body = R"({"Statistics":[{"StatisticName":"Tournament","Value":)" + std::to_string(score) + "}]}";
        } else if (socket) {
            job.operation = "ExecuteFunction";
            job.body = rankBody;
        } else {
            Fail("no scenario " + scenario);
        }
        return job;
    };
    const auto interval = std::chrono::duration<double>(1.0 / options.rate);
    const auto total = static_cast<std::uint64_t>(options.rate * options.seconds);
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(20);
    asio::steady_timer timer(io);
    std::function<void()> tick = [&] {
        const Clock::time_point now = Clock::now();
        while (sent < total) {
            const auto due = start + std::chrono::duration_cast<Clock::duration>(interval * double(sent));
            if (due > now) {
                timer.expires_at(due);
                timer.async_wait([&](beast::error_code) { tick(); });
                return;
            }
            Job job = make(due);
            if (socket)
                sockets[sent % sockets.size()]->Send(std::move(job));
            else
                https[sent % https.size()]->Send(std::move(job));
            ++sent;
        }
    };
    tick();
    for (const auto& one : storms)
        one->Start(start);
    // The run, then up to five seconds for the last answers.
    const auto end = start + std::chrono::duration_cast<Clock::duration>(interval * double(total));
    while (Clock::now() < end + std::chrono::seconds(5) && (sent < total || tally.micros.size() < total))
        io.run_one_for(std::chrono::milliseconds(50));
    stopping = true;
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    const std::uint64_t unanswered = total - std::min<std::uint64_t>(total, tally.micros.size());

    std::vector<std::uint32_t>& micros = tally.micros;
    std::ranges::sort(micros);
    const auto percentile = [&](double share) {
        return micros.empty() ? 0.0 : micros[std::size_t(share * double(micros.size() - 1))] / 1000.0;
    };
    const double seconds = std::chrono::duration<double>(end - start).count();
    const double lastAnswer = std::max(seconds, std::min(took, seconds + 5));
    std::printf("scenario=%s rate=%.0f achieved=%.0f p50_ms=%.3f p99_ms=%.3f p999_ms=%.3f errors=%llu unanswered=%llu "
                "sent=%llu\n",
                scenario.c_str(), options.rate, double(micros.size() - tally.errors) / lastAnswer, percentile(0.50),
                percentile(0.99), percentile(0.999), static_cast<unsigned long long>(tally.errors),
                static_cast<unsigned long long>(unanswered), static_cast<unsigned long long>(sent));
    if (storm) {
        std::uint64_t signIns = 0;
        std::uint64_t busy = 0;
        for (const auto& one : storms) {
            signIns += one->answered;
            busy += one->busy;
        }
        std::printf(" sign_ins=%llu busy=%llu\n", static_cast<unsigned long long>(signIns),
                    static_cast<unsigned long long>(busy));
    }
    if (tally.errors)
        std::fprintf(stderr, "quorvel-load: first error: %s\n", tally.firstError.c_str());
    return 0;
}

int Flood(const Options& options)
{
    asio::io_context io(1);
    websocket::stream<tcp::socket> ws(ConnectFrom(io, 0, options, Endpoint(options.target)));
    ws.handshake("127.0.0.1", "/v1/socket");
    ws.text(true);
    // Each refused at once with a short answer, which the flood never reads.
    const std::string frame = R"({"Id":1,"Operation":"Flood","WriteId":"","Body":{"Pad":")" +
                              std::string(std::size_t(options.frameBytes), 'f') + R"("}})";
    int sent = 0;
    std::function<void()> next = [&] {
        if (sent >= options.frames)
            return;
        ws.async_write(asio::buffer(frame), [&](beast::error_code error, std::size_t) {
            if (error)
                return;
            ++sent;
            next();
        });
    };
    next();
    asio::steady_timer deadline(io, std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(options.seconds)));
    deadline.async_wait([&](beast::error_code) {
        beast::error_code ignored;
        beast::get_lowest_layer(ws).close(ignored);
    });
    io.run();
    std::printf("scenario=flood frames=%d sent=%d\n", options.frames, sent);
    return 0;
}

int Record(const Options& options)
{
    asio::io_context io(1);
    websocket::stream<tcp::socket> ws(ConnectFrom(io, 0, options, Endpoint(options.target)));
    ws.handshake("127.0.0.1", "/v1/socket");
    ws.text(true);
    std::uint64_t id = 0;
    beast::flat_buffer buffer;
    // Sends one request and reads until its answer, passing over the events of the player's own listeners: none here.
    const auto ask = [&](std::string_view operation, const std::string& body) {
        ++id;
        ws.write(asio::buffer(R"({"Id":)" + std::to_string(id) + R"(,"Operation":")" + std::string(operation) +
                              R"(","WriteId":"record-)" + std::to_string(id) + R"(","Body":)" + body + "}"));
        for (;;) {
            buffer.consume(buffer.size());
            ws.read(buffer);
            std::string answer = beast::buffers_to_string(buffer.data());
            if (answer.find(R"("Id":)" + std::to_string(id) + ",") != std::string::npos)
                return answer;
        }
    };
    std::mt19937_64 random(std::random_device{}());
    const std::string login = ask("LoginWithDevice", R"({"DeviceId":")" + DeviceId(random) + R"("})");
    constexpr std::string_view Named = R"("PlayerId":")";
    const std::size_t at = login.find(Named);
    if (!Succeeded(login) || at == std::string::npos)
        Fail("the record's player did not log in: " + login.substr(0, 200));
    const std::string player = login.substr(at + Named.size(), login.find('"', at + Named.size()) - at - Named.size());
    // A record of reported messages' ids, as a player who reports a great deal keeps.
    std::string record = R"({"nickname":"Load","reportChatMessageIds":[)";
    for (int count = 0; int(record.size()) + 30 < options.frameBytes; ++count) {
        char reported[32];
        std::snprintf(reported, sizeof reported, "%s\"-Nx%017d\"", count == 0 ? "" : ",", count);
        record += reported;
    }
    record += "]}";
    const std::string made = ask("RealtimeSet", R"({"Path":"users/)" + player + R"(","Value":)" + record + "}");
    if (!Succeeded(made))
        Fail("the record was not written: " + made.substr(0, 200));
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    int writes = 0;
    int errors = 0;
    while (Clock::now() < end) {
        const std::string answer = ask("RealtimeSet", R"({"Path":"users/)" + player + R"(/helpCount","Value":)" +
                                                          std::to_string(writes) + "}");
        ++(Succeeded(answer) ? writes : errors);
    }
    std::printf("scenario=record record_bytes=%zu writes=%d errors=%d\n", record.size(), writes, errors);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (argc < 2)
        Fail("usage: quorvel-load floor|run|flood|record [--option value]...");
    options.mode = argv[1];
    for (int index = 2; index + 1 < argc; index += 2) {
        const std::string name = argv[index];
        const std::string value = argv[index + 1];
        if (name == "--listen")
            options.listen = value;
        else if (name == "--target")
            options.target = value;
        else if (name == "--scenario")
            options.scenario = value;
        else if (name == "--records")
            options.records = value;
        else if (name == "--rate")
            options.rate = std::stod(value);
        else if (name == "--seconds")
            options.seconds = std::stod(value);
        else if (name == "--connections")
            options.connections = std::stoi(value);
        else if (name == "--addresses")
            options.addresses = std::stoi(value);
        else if (name == "--first-address")
            options.firstAddress = std::stoi(value);
        else if (name == "--players")
            options.players = std::stoi(value);
        else if (name == "--frames")
            options.frames = std::stoi(value);
        else if (name == "--frame-bytes")
            options.frameBytes = std::stoi(value);
        else
            Fail("no option " + name);
    }
    try {
        if (options.mode == "floor")
            return Floor(options);
        if (options.mode == "tree-floor")
            return TreeFloor(options);
        if (options.mode == "run")
            return Run(options);
        if (options.mode == "flood")
            return Flood(options);
        if (options.mode == "record")
            return Record(options);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    Fail("no mode " + options.mode);
}
