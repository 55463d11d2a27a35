#pragma once

#include "server/Server.h"
#include "wire/Transport.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quorvel::server {

/// The game's side of a connection to the test's server, in the process, that the test can break: as when the
/// network drops, or just after the server has committed a write and before its answer is read, the answer then being
/// lost with the connection and a new one coming up at once.
class LinkTransport final : public wire::Transport {
public:
    explicit LinkTransport(Server& server) : server(server) {}
    ~LinkTransport() override { Close(); }

    void Open(Listener opened) override;
    void Send(std::string frame) override;
    void Close() override;

    /// The connection goes, as when the network drops: the server forgets its listeners. Connect brings it back.
    void Break();
    void Connect();
    /// The first answer to this operation is lost with its connection.
    void CutTheAnswerOf(std::string operation);
    int Connections() const { return connections; }

private:
    void Deliver(const std::string& frame);

    Server& server;
    Listener listener;
    std::mutex mutex;
    std::shared_ptr<Connection> connection;
    std::string cut;
    std::optional<std::uint64_t> doomed;
    std::atomic<int> connections = 0;
    std::thread reconnecting;
};

} // namespace quorvel::server
