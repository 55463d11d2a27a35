#pragma once

#include "engine/core/Result.h"
#include "wire/Transport.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quorvel {

/// Where a server's socket is, read from the address the game is given: http://HOST:PORT is ws://HOST:PORT/v1/socket,
/// https is wss; ws:// and wss:// addresses are taken as they are.
struct SocketAddress {
    bool secure = false;
    std::string host;
    std::string port;
    std::string path;

    static Result<SocketAddress> Parse(std::string_view url);
};

/// The game's link to quorvel-server: one WebSocket, on a thread of its own, that comes back after every loss.
class SocketTransport : public wire::Transport {
public:
    struct Options {
        /// Certificates to trust beyond the system's, for a server whose certificate is its own.
        std::optional<std::filesystem::path> trustedCertificates;
        /// The first wait after a loss, doubling up to the longest; each wait is drawn from its upper half.
        std::chrono::milliseconds firstWait{250};
        std::chrono::milliseconds longestWait{30'000};
        std::chrono::milliseconds connectTime{10'000};
        /// A server silent this long is pinged, and dropped when it does not answer.
        std::chrono::milliseconds idleTime{20'000};
    };

    explicit SocketTransport(SocketAddress address);
    SocketTransport(SocketAddress address, Options options);
    ~SocketTransport() override;
    SocketTransport(const SocketTransport&) = delete;
    SocketTransport& operator=(const SocketTransport&) = delete;

    void Open(Listener listener) override;
    void Send(std::string frame) override;
    void Close() override;

    struct State;

private:
    std::shared_ptr<State> state;
};

} // namespace quorvel
