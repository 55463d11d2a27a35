// A player of the realtime tree over the server's socket, for the scripts that run many instances: it logs in with a
// device, and then either listens to a node, printing every event of the channel "realtime" as one line, or writes a
// node a number of times, each write answered before the next. A listener whose socket is lost connects again, logs
// in again and listens again, and says so with a line "reconnected".
//   realtime-peer HOST:PORT DEVICE listen PATH
//   realtime-peer HOST:PORT DEVICE join GROUP     (joins the open team, marks itself online in it where the rules
//                                                  let it, and listens to its own record)
//   realtime-peer HOST:PORT DEVICE write PATH COUNT [GATE]   (with GATE, a file: begins once it exists, so that
//                                                          writers started apart write at once)
//   realtime-peer HOST:PORT DEVICE timed PATH SECONDS  (writes for that long, one every 10 ms at most, each answered
//                                                       before the next, going on past refusals and lost sockets;
//                                                       then prints "writes N refused N longest MS", MS the longest
//                                                       that a write took)
// It prints "player ID" once logged in. Its connections come from 127.0.0.2, since the instances take 127.0.0.1 for
// the proxy.

#include "Frames.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/beast/websocket.hpp>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

namespace {

using quorvel::peers::Succeeded;
using quorvel::peers::TextField;

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

[[noreturn]] void Fail(const std::string& why)
{
    std::cerr << "realtime-peer: " << why << "\n";
    std::exit(1);
}

/// The text of a JSON string, quoted and escaped.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

class Peer {
public:
    Peer(tcp::endpoint target, std::string device) : target(target), device(std::move(device)) {}

    /// Connects and logs in; false when the server cannot be reached or refuses.
    bool Open()
    {
        try {
            ws.emplace(io);
            tcp::socket& socket = ws->next_layer();
            socket.open(tcp::v4());
            socket.bind({asio::ip::make_address_v4("127.0.0.2"), 0});
            socket.connect(target);
            socket.set_option(tcp::no_delay(true));
            ws->handshake("127.0.0.1", "/v1/socket");
            ws->text(true);
            const std::string answer =
                Ask("LoginWithDevice", R"({"DeviceId":)" + Quoted(device) + R"(,"CreateAccount":true})", false);
            const std::optional<std::string> id = TextField(answer, "PlayerId");
            if (!id)
                return false;
            player = *id;
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    /// Sends one request and gives its answer; the events that come first are printed. Throws when the socket fails.
    std::string Ask(const std::string& operation, const std::string& body, bool writes)
    {
        const std::uint64_t id = ++lastId;
        const std::string writeId =
            writes ? Quoted(std::to_string(getpid()) + "-" + std::to_string(opened) + "-" + std::to_string(id))
                   : "\"\"";
        ws->write(asio::buffer(R"({"Id":)" + std::to_string(id) + R"(,"Operation":)" + Quoted(operation) +
                               R"(,"WriteId":)" + writeId + R"(,"Body":)" + body + "}"));
        for (;;) {
            const std::string frame = Next();
            if (frame.find("\"Channel\"") != std::string::npos) {
                std::cout << frame << std::endl;
                continue;
            }
            if (frame.find("\"Id\":" + std::to_string(id) + ",") != std::string::npos)
                return frame;
        }
    }

    std::string Next()
    {
        beast::flat_buffer buffer;
        ws->read(buffer);
        return beast::buffers_to_string(buffer.data());
    }

    tcp::endpoint target;
    std::string device;
    std::string player;
    asio::io_context io;
    std::optional<websocket::stream<tcp::socket>> ws;
    std::uint64_t lastId = 0;
    int opened = 0;
};

/// Opens the peer, trying for half a minute: a client's reconnection.
void OpenAgain(Peer& peer)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!peer.Open()) {
        if (std::chrono::steady_clock::now() > until)
            Fail("cannot reach the server");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ++peer.opened;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        Fail("usage: realtime-peer HOST:PORT DEVICE listen PATH | join GROUP | write PATH COUNT | timed PATH SECONDS");
    const std::string address = argv[1];
    const std::size_t colon = address.rfind(':');
    if (colon == std::string::npos)
        Fail("the address has no port: " + address);
    const tcp::endpoint target(asio::ip::make_address(address.substr(0, colon)),
                               static_cast<unsigned short>(std::stoi(address.substr(colon + 1))));
    const std::string mode = argv[3];
    const std::string path = argv[4];
    Peer peer(target, argv[2]);
    OpenAgain(peer);
    std::cout << "player " << peer.player << std::endl;

    if (mode == "write") {
        const int count = argc > 5 ? std::stoi(argv[5]) : 1;
        if (argc > 6) {
            for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                 access(argv[6], F_OK) != 0;)
                if (std::chrono::steady_clock::now() > until)
                    Fail(std::string("the gate never opened: ") + argv[6]);
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int value = 1; value <= count; ++value) {
            const std::string answer = peer.Ask(
                "RealtimeSet", R"({"Path":)" + Quoted(path) + R"(,"Value":)" + std::to_string(value) + "}", true);
            if (!Succeeded(answer))
                Fail("a write was refused: " + answer);
        }
        return 0;
    }
    if (mode == "timed") {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(argc > 5 ? std::stoi(argv[5]) : 1);
        std::chrono::steady_clock::duration longest{};
        int writes = 0;
        int refused = 0;
        for (int value = 1; std::chrono::steady_clock::now() < until; ++value) {
            const auto asked = std::chrono::steady_clock::now();
            try {
                const std::string answer = peer.Ask(
                    "RealtimeSet", R"({"Path":)" + Quoted(path) + R"(,"Value":)" + std::to_string(value) + "}", true);
                refused += Succeeded(answer) ? 0 : 1;
            } catch (const std::exception&) {
                ++refused;
                OpenAgain(peer);
            }
            longest = std::max(longest, std::chrono::steady_clock::now() - asked);
            ++writes;
            // A player's pace, within the requests that a player may make.
            std::this_thread::sleep_until(asked + std::chrono::milliseconds(10));
        }
        std::cout << "writes " << writes << " refused " << refused << " longest "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count() << std::endl;
        return 0;
    }
    if (mode != "listen" && mode != "join")
        Fail("no such mode: " + mode);
    // A member listens to its own record; its presence is in the team's.
    const std::string node = mode == "join" ? "users/" + peer.player : path;
    if (mode == "join") {
        const std::string joined =
            peer.Ask("ExecuteFunction",
                     R"({"FunctionName":"addMembers","FunctionParameter":{"inputValue":"","GroupId":)" + Quoted(path) +
                         R"(,"MemberIDs":)" + Quoted(peer.player) + "}}",
                     true);
        if (!Succeeded(joined))
            Fail("cannot join the team: " + joined);
        const std::string online = peer.Ask(
            "RealtimeSet",
            R"({"Path":)" + Quoted("groups/" + path + "/onlineMemberIds_v3/" + peer.player) + R"(,"Value":1})", true);
        std::cout << (Succeeded(online) ? "online" : "not online: " + online) << std::endl;
    }
    for (;;) {
        try {
            const std::string listened =
                peer.Ask("RealtimeListen", R"({"ListenerId":1,"Path":)" + Quoted(node) + "}", false);
            if (!Succeeded(listened))
                Fail("cannot listen: " + listened);
            for (;;) {
                const std::string frame = peer.Next();
                if (frame.find("\"Channel\"") != std::string::npos)
                    std::cout << frame << std::endl;
            }
        } catch (const std::exception&) {
            OpenAgain(peer);
            std::cout << "reconnected" << std::endl;
        }
    }
}
