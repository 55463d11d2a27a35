#pragma once

#include <boost/asio.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::server {

/// A relay on loopback between the game's socket and the server's front, that passes every byte both ways and reads
/// the WebSocket messages as they pass. It can lose one answer with its connection: as soon as the server's answer to
/// the chosen operation comes, both sockets close, that answer unsent, and every later connection passes.
class SocketRelay {
public:
    explicit SocketRelay(std::uint16_t serverPort);
    ~SocketRelay();
    SocketRelay(const SocketRelay&) = delete;
    SocketRelay& operator=(const SocketRelay&) = delete;

    std::uint16_t Port() const { return port; }
    /// The first answer to this operation is lost with its connection.
    void CutTheAnswerOf(std::string operation);
    int Connections() const { return connections; }
    int Cuts() const { return cuts; }
    /// The write id of each request of the chosen operation that passed, in order.
    std::vector<std::string> WriteIds();

    struct Pair;

private:
    void Accept();
    void Pump(const std::shared_ptr<Pair>& pair, bool fromClient);
    void Cut(const std::shared_ptr<Pair>& pair);

    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor;
    const std::uint16_t serverPort;
    std::uint16_t port = 0;
    /// Touched on the relay's thread only.
    std::vector<std::weak_ptr<Pair>> pairs;
    std::string cut;
    std::optional<std::uint64_t> doomed;
    std::vector<std::string> writeIds;
    std::atomic<int> connections = 0;
    std::atomic<int> cuts = 0;
    std::thread thread;
};

} // namespace quorvel::server
