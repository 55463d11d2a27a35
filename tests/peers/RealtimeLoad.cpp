// Many players of the realtime tree at once, for scripts/load: each opens a socket of its own to the server, logs in
// with a device and listens to its own record; once all of them listen, every socket is closed at once and opened
// again, logged in again and listened again, all at once. It prints one line for each round:
//   round=attach listeners=N failed=F seconds=S
//   round=reattach listeners=N failed=F seconds=S
// and waits between the rounds for a line on its standard input (or its end), so that the script can weigh the
// server while every listener is held. The sockets come from 127.1.x.y, at most 60 an address, under the server's
// limit of sockets per address.
//   realtime-load HOST:PORT COUNT

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

constexpr int PerAddress = 60;

/// The text value of `"key":"..."` in a frame, if there is one.
std::optional<std::string> TextField(const std::string& frame, const std::string& key)
{
    const std::string marker = "\"" + key + "\":\"";
    const std::size_t at = frame.find(marker);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = at + marker.size();
    const std::size_t end = frame.find('"', start);
    return end == std::string::npos ? std::nullopt : std::optional(frame.substr(start, end - start));
}

bool Succeeded(const std::string& answer)
{
    return answer.find("\"Error\":null") != std::string::npos;
}

/// One player: connect, log in, listen, and report once, as done or failed.
class Player : public std::enable_shared_from_this<Player> {
public:
    Player(asio::io_context& io, tcp::endpoint target, int number, std::function<void(bool)> done)
        : io(io), target(target), number(number), done(std::move(done))
    {}

    void Start()
    {
        ws.emplace(io);
        tcp::socket& socket = ws->next_layer();
        beast::error_code error;
        socket.open(tcp::v4(), error);
        if (!error)
            socket.bind(
                {asio::ip::make_address_v4((127U << 24) | (1U << 16) | (unsigned(number / PerAddress / 250) << 8) |
                                           unsigned(number / PerAddress % 250 + 1)),
                 0},
                error);
        if (error)
            return Finish(false, "cannot bind: " + error.message());
        socket.async_connect(target, [self = shared_from_this()](beast::error_code failed) {
            if (failed)
                return self->Finish(false, "cannot connect: " + failed.message());
            self->ws->next_layer().set_option(tcp::no_delay(true));
            self->ws->async_handshake("127.0.0.1", "/v1/socket", [self](beast::error_code refused) {
                if (refused)
                    return self->Finish(false, "no socket: " + refused.message());
                self->ws->text(true);
                char device[40];
                std::snprintf(device, sizeof device, "c%031x", self->number);
                self->AskTillTaken(R"("LoginWithDevice","WriteId":"","Body":{"DeviceId":")" + std::string(device) +
                              R"(","CreateAccount":true})",
                          [self](const std::string& answer) {
                              const std::optional<std::string> player = TextField(answer, "PlayerId");
                              if (!player)
                                  return self->Finish(false, "no login: " + answer);
                              self->AskTillTaken(R"("RealtimeListen","WriteId":"","Body":{"ListenerId":1,"Path":"users/)" +
                                            *player + R"("})",
                                        [self](const std::string& listened) {
                                            self->Finish(Succeeded(listened), "no listener: " + listened);
                                            self->Drain();
                                        });
                          });
            });
        });
    }

    /// Closes the socket at once, without a goodbye: as a client whose network went.
    void Forget()
    {
        done = [](bool) {};
    }

    void Drop()
    {
        if (!ws)
            return;
        beast::error_code ignored;
        ws->next_layer().shutdown(tcp::socket::shutdown_both, ignored);
        ws->next_layer().close(ignored);
    }

private:
    /// Asks, and asks again while the server answers that it is busy, after a jittered wait that doubles from 50 ms to
    /// 2 s, as a client reconnects.
    void AskTillTaken(const std::string& operationAndBody, std::function<void(const std::string&)> answered)
    {
        Ask(operationAndBody, [self = shared_from_this(), operationAndBody, answered](const std::string& answer) {
            if (answer.find(R"("Code":1004,)") == std::string::npos) {
                self->backoff = 50;
                return answered(answer);
            }
            ++Busy;
            self->timer.expires_after(std::chrono::milliseconds(self->backoff / 2 + std::rand() % self->backoff));
            self->backoff = std::min(2 * self->backoff, 2000);
            self->timer.async_wait([self, operationAndBody, answered](beast::error_code) {
                self->AskTillTaken(operationAndBody, answered);
            });
        });
    }

    void Ask(const std::string& operationAndBody, std::function<void(const std::string&)> answered)
    {
        const std::uint64_t id = ++lastId;
        frame = R"({"Id":)" + std::to_string(id) + R"(,"Operation":)" + operationAndBody + "}";
        ws->async_write(asio::buffer(frame), [self = shared_from_this(), id, answered = std::move(answered)](
                                                 beast::error_code failed, std::size_t) mutable {
            if (failed)
                return self->Finish(false, "cannot send: " + failed.message());
            self->Await(id, std::move(answered));
        });
    }

    void Await(std::uint64_t id, std::function<void(const std::string&)> answered)
    {
        buffer.clear();
        ws->async_read(buffer, [self = shared_from_this(), id, answered = std::move(answered)](beast::error_code failed,
                                                                                               std::size_t) mutable {
            if (failed)
                return self->Finish(false, "no answer: " + failed.message());
            const std::string got = beast::buffers_to_string(self->buffer.data());
            if (got.find("\"Id\":" + std::to_string(id) + ",") == std::string::npos)
                return self->Await(id, std::move(answered));
            answered(got);
        });
    }

    /// Reads the events that come, and lets them go.
    void Drain()
    {
        buffer.clear();
        ws->async_read(buffer, [self = shared_from_this()](beast::error_code failed, std::size_t) {
            if (!failed)
                self->Drain();
        });
    }

    void Finish(bool succeeded, const std::string& why = {})
    {
        if (reported)
            return;
        reported = true;
        // The first failure of a run says why, once.
        static bool told = false;
        if (!succeeded && !told) {
            told = true;
            std::cerr << "realtime-load: player " << number << ": " << why << "\n";
        }
        done(succeeded);
    }

public:
    /// The busy answers of every player.
    static inline int Busy = 0;

private:
    asio::io_context& io;
    asio::steady_timer timer{io};
    int backoff = 50;
    tcp::endpoint target;
    int number;
    std::function<void(bool)> done;
    bool reported = false;
    std::optional<websocket::stream<tcp::socket>> ws;
    beast::flat_buffer buffer;
    std::string frame;
    std::uint64_t lastId = 0;
};

/// Starts every player at once, runs until each has reported, and prints the round's line. The players go on
/// listening until they are dropped.
std::vector<std::shared_ptr<Player>> Round(asio::io_context& io, tcp::endpoint target, int count, const char* name)
{
    int listening = 0;
    int failed = 0;
    Player::Busy = 0;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<Player>> players;
    for (int number = 0; number < count; ++number) {
        players.push_back(
            std::make_shared<Player>(io, target, number, [&](bool succeeded) { ++(succeeded ? listening : failed); }));
        players.back()->Start();
    }
    while (listening + failed < count)
        io.run_one();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("round=%s listeners=%d failed=%d busy=%d seconds=%.2f\n", name, listening, failed, Player::Busy,
                seconds);
    std::fflush(stdout);
    // Nothing more is counted: the counts are this round's.
    for (const std::shared_ptr<Player>& player : players)
        player->Forget();
    return players;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: realtime-load HOST:PORT COUNT\n";
        return 2;
    }
    const std::string address = argv[1];
    const std::size_t colon = address.rfind(':');
    if (colon == std::string::npos) {
        std::cerr << "realtime-load: the address has no port: " << address << "\n";
        return 2;
    }
    const tcp::endpoint target(asio::ip::make_address(address.substr(0, colon)),
                               static_cast<unsigned short>(std::stoi(address.substr(colon + 1))));
    const int count = std::stoi(argv[2]);
    asio::io_context io;
    const std::vector<std::shared_ptr<Player>> first = Round(io, target, count, "attach");
    // The script weighs the server now; the events that come meanwhile are read.
    std::atomic<bool> weighed = false;
    std::thread waiting([&weighed] {
        std::string line;
        std::getline(std::cin, line);
        weighed = true;
    });
    while (!weighed)
        io.run_for(std::chrono::milliseconds(50));
    waiting.join();
    // All lose their sockets at once, and come back at once.
    for (const std::shared_ptr<Player>& player : first)
        player->Drop();
    Round(io, target, count, "reattach");
    return 0;
}
