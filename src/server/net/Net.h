#pragma once

#include "engine/core/Result.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::server {

class Server;

namespace net {

/// How quorvel-server faces the network.
struct NetOptions {
    /// HOST:PORT; port 0 takes a free one (see HttpServer::Port).
    std::string listen = "127.0.0.1:8040";
    /// Both or neither: with them every socket is TLS.
    std::optional<std::filesystem::path> tlsCertificate;
    std::optional<std::filesystem::path> tlsKey;
    /// Where `GET /metrics` is served, plain HTTP; none to serve it nowhere. Never the players' address.
    std::optional<std::string> metricsListen;
    /// Plain HTTP on an address other than loopback, which is refused unless the operator asks for it.
    bool plainHttp = false;
    /// The threads that carry bytes; they never wait on the database.
    int threads = 2;
    /// The threads and queue that serve `POST /v1/<operation>`. A write waits on them for its commit, which it shares
    /// with the writes that wait beside it: enough of them for a batch to gather.
    int postWorkers = 16;
    std::size_t postQueue = 1024;
    std::size_t connectionsPerAddress = 256;
    /// The proxies in front of this instance, by address: each of their connections begins with a PROXY protocol
    /// (version 2) header that names the player's address, which the limits then count. Connections from them
    /// without one are closed.
    std::vector<std::string> trustedProxies;
    /// A request's header must come in this time, and an HTTP connection with nothing to say is closed after it.
    std::chrono::milliseconds headerTime{10'000};
    /// A socket that sends nothing in this time is pinged, and closed when the ping is not answered.
    std::chrono::milliseconds idleTime{60'000};
    /// Answers waiting to go out to one socket: a client that does not read is dropped beyond them.
    std::size_t sendQueueFrames = 512;
    std::size_t sendQueueBytes = 8 * 1024 * 1024;
    /// Answers waiting to go out to all the sockets together, in bytes: beyond them the sockets that hold the most are
    /// dropped, so that many clients that do not read cannot take the server's memory between them.
    std::size_t outgoingBytes = 256 * 1024 * 1024;
    /// How long a drain waits for the last sockets to close.
    std::chrono::milliseconds drainTime{10'000};
};

/// The counters of `GET /metrics`.
struct Metrics;

/// The server's HTTP and WebSocket front: `GET /v1/socket` (one Connection per socket), `POST /v1/<operation>`,
/// `GET /readyz` and `GET /livez`, and `GET /metrics` on an address of its own, which answers the two health checks
/// too. `/readyz` answers 503 while the instance is going away and once its database has been silent for 2 s;
/// `/livez` answers 200 while the process serves, whatever its database does.
class HttpServer {
public:
    /// Listens and starts the threads.
    static Result<std::unique_ptr<HttpServer>> Start(Server& server, NetOptions options);
    /// Drains.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::uint16_t Port() const;
    /// Where the metrics are served, 0 when they are not.
    std::uint16_t MetricsPort() const;

    /// Answers 503 on `/readyz` from now on, so that a load balancer sends no more, and serves on as before.
    void EnterLameDuck();

    /// Takes from `changed` what may change while serving: the time-outs, the limits per address and socket, the
    /// queue of posts and the trusted proxies; the sockets open keep the time-outs they began with. Fails, changing
    /// nothing, on a proxy that is not an address.
    Status Reconfigure(NetOptions changed);

    /// Reads the certificate and key again, for the sockets that come from now on; those open keep theirs. On a
    /// failure the old ones stay.
    Status ReloadTls();

    /// Takes no new sockets and answers 503 on `/readyz`, lets the server finish every request it has taken (which
    /// stops its threads), sends the last answers, closes the sockets and stops. Returns once all that is done.
    void Drain();

    /// Asks the network's threads to say that they run; Responsive tells whether one did lately.
    void Beat();
    /// Whether the network's threads took a Beat within `within`, or none has been asked for yet.
    bool Responsive(std::chrono::microseconds within) const;

    /// The text of `GET /metrics`.
    std::string MetricsText() const;

    struct Front;
    struct Loop;

private:
    HttpServer(std::unique_ptr<Loop> loop, std::shared_ptr<Front> front);
    // The loop outlives the front: work still queued when the loop stops holds the front, and is let go with the
    // loop, after the front's own hold.
    std::unique_ptr<Loop> loop;
    std::shared_ptr<Front> front;
};

/// Serves until SIGTERM or SIGINT, then drains. Fails at once, with a line for the operator, when it cannot listen.
Status Serve(Server& server, NetOptions options);

} // namespace net
} // namespace quorvel::server
