#include "server/net/Net.h"

#include "server/Context.h"
#include "server/Server.h"
#include "server/WorkPool.h"
#include "server/api/AttemptLimits.h"
#include "server/metrics/Metrics.h"
#include "server/net/Proxy.h"
#include "wire/Errors.h"
#include "wire/Frames.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <thread>
#include <unordered_map>
#include <vector>

namespace quorvel::server::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

/// The most that one read from a socket takes at a time.
constexpr std::size_t ReadPiece = 64 * 1024;
/// A message larger than this closes the socket; up to it, a frame too large is read past and refused.
constexpr std::size_t MessageBytes = 16 * 1024 * 1024;
constexpr std::size_t HeaderBytes = 8 * 1024;
/// What the system may hold of a socket's outgoing bytes. Past it they wait in the socket's queue, where its bounds
/// and the server's count them, rather than in the system's buffers, which sockets that never read would fill unseen
/// (up to 4 MiB each by default), pressing on the memory of every socket of the host.
constexpr int SystemSendBytes = 128 * 1024;
/// An instance whose database has been silent this long is not ready.
constexpr std::chrono::milliseconds DatabaseSilence{2000};

std::string Refusal(int code, std::string message, std::uint64_t id = 0)
{
    return wire::Encode(wire::Answer{.Id = id, .Error = wire::Errors::Make(code, std::move(message))});
}

/// What a close frame can carry of `why`: 123 bytes, cut at a character's start.
websocket::close_reason CloseReason(websocket::close_code code, std::string_view why)
{
    std::size_t length = std::min<std::size_t>(why.size(), 123);
    while (length > 0 && length < why.size() && (static_cast<unsigned char>(why[length]) & 0xC0) == 0x80)
        --length;
    return {code, why.substr(0, length)};
}

/// The code of a refusal, 0 for an answer with none.
int RefusalCode(std::string_view frame)
{
    // An answer's own error comes first, after its id, as the frames are written: most are null, and a body is not
    // read through for them.
    constexpr std::string_view Error = "\"Error\":";
    const std::size_t at = frame.find(Error);
    if (at == std::string_view::npos || frame.substr(at + Error.size()).starts_with("null"))
        return 0;
    const Result<wire::ServerFrame> decoded = wire::DecodeServerFrame(frame);
    if (!decoded || !decoded->Answer || !decoded->Answer->Error)
        return 0;
    return decoded->Answer->Error->Code;
}

Result<tcp::endpoint> ParseListen(const std::string& listen)
{
    const std::size_t colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return Error{"--listen wants HOST:PORT, not \"" + listen + "\""};
    std::string host = listen.substr(0, colon);
    const std::string portText = listen.substr(colon + 1);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    unsigned long port = 0;
    try {
        std::size_t used = 0;
        port = std::stoul(portText, &used);
        if (used != portText.size() || port > 65535)
            throw std::out_of_range("port");
    } catch (const std::exception&) {
        return Error{"--listen has no port in \"" + listen + "\""};
    }
    boost::system::error_code error;
    asio::ip::address address = asio::ip::make_address(host, error);
    if (error) {
        asio::io_context context;
        tcp::resolver resolver(context);
        const auto found = resolver.resolve(host, portText, error);
        if (error || found.empty())
            return Error{"--listen names a host that cannot be found: " + host};
        address = found.begin()->endpoint().address();
    }
    return tcp::endpoint(address, static_cast<std::uint16_t>(port));
}

Result<std::shared_ptr<ssl::context>> LoadTls(const std::filesystem::path& certificate,
                                              const std::filesystem::path& key)
{
    auto tls = std::make_shared<ssl::context>(ssl::context::tls_server);
    tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                     ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    beast::error_code error;
    tls->use_certificate_chain_file(certificate.string(), error);
    if (error)
        return Error{
            fmt::format("The TLS certificate {} could not be read: {}", certificate.string(), error.message())};
    tls->use_private_key_file(key.string(), ssl::context::pem, error);
    if (error)
        return Error{fmt::format("The TLS key {} could not be read: {}", key.string(), error.message())};
    return tls;
}

Result<std::vector<asio::ip::address>> TrustedProxies(const std::vector<std::string>& proxies)
{
    std::vector<asio::ip::address> trusted;
    for (const std::string& proxy : proxies) {
        beast::error_code error;
        trusted.push_back(asio::ip::make_address(proxy, error));
        if (error)
            return Error{"--trusted-proxy wants an IP address, not \"" + proxy + "\""};
    }
    return trusted;
}

Status Listen(tcp::acceptor& acceptor, const tcp::endpoint& endpoint, const std::string& listen)
{
    beast::error_code error;
    acceptor.open(endpoint.protocol(), error);
    if (!error)
        acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error)
        acceptor.bind(endpoint, error);
    if (!error)
        acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error)
        return Error{fmt::format("Cannot listen on {}: {}", listen, error.message())};
    return {};
}

} // namespace

/// The front's figures, kept in the server's registry beside the rest.
struct Metrics {
    explicit Metrics(metrics::Registry& registry)
        : registry(registry),
          requests(registry.AddCounter("quorvel_requests_total", "Requests taken, on sockets and over HTTP")),
          busy(registry.AddCounter("quorvel_busy_total", "Requests refused because the server was busy")),
          connectionsOpen(registry.AddGauge("quorvel_connections_open",
                                            "Players' connections open now, health checks and scrapes aside")),
          connections(registry.AddCounter("quorvel_connections_total",
                                          "Players' connections accepted, health checks and scrapes aside")),
          connectionsRefused(registry.AddCounter("quorvel_connections_refused_total",
                                                 "Sockets refused because their address had too many")),
          socketsDropped(registry.AddCounter("quorvel_sockets_dropped_total",
                                             "Sockets dropped because their client did not read")),
          readsPaused(registry.AddCounter("quorvel_socket_reads_paused_total",
                                          "Times a socket's reading paused because its inbound queue was full")),
          answers(registry.AddHistogram("quorvel_front_answer_seconds",
                                        "From a request's arrival to its answer, waits in the queues included")),
          postWait(registry.AddHistogram("quorvel_queue_wait_seconds", "How long a request waited for a thread",
                                         "queue=\"http\""))
    {
        // A dashboard shows 0 for a refusal that has not come yet, rather than nothing.
        for (const wire::Errors::Named& known : wire::Errors::Names)
            if (known.code != wire::Errors::ConnectionFailed)
                Refusals(known.code);
    }

    metrics::Registry& registry;
    metrics::Counter& requests;
    metrics::Counter& busy;
    metrics::Gauge& connectionsOpen;
    metrics::Counter& connections;
    metrics::Counter& connectionsRefused;
    metrics::Counter& socketsDropped;
    metrics::Counter& readsPaused;
    metrics::Histogram& answers;
    metrics::Histogram& postWait;

    void Answered(std::string_view frame, Clock::duration took)
    {
        answers.Observe(took);
        Refused(RefusalCode(frame));
    }

    void Refused(int code)
    {
        if (code == 0)
            return;
        if (code == wire::Errors::Busy)
            busy.Add();
        Refusals(code).Add();
    }

    metrics::Counter& Refusals(int code)
    {
        return registry.AddCounter("quorvel_refusals_total", "Answers that refused, by error code and its name",
                                   fmt::format("code=\"{}\",name=\"{}\"", code, wire::Errors::NameOf(code)));
    }

    std::string Text() const { return registry.Text(); }
};

/// A socket of the front, which a drain asks to finish.
class Session {
public:
    virtual ~Session() = default;
    /// Called on the session's own strand.
    virtual void Finish() = 0;
    virtual asio::any_io_executor Executor() = 0;
    /// The bytes waiting to go out to it; read from any thread.
    virtual std::size_t Outgoing() const { return 0; }
    /// Called on the session's own strand: drops the client, and lets go of what waited for it.
    virtual void Shed() {}
};

struct HttpServer::Loop {
    asio::io_context io;
};

struct HttpServer::Front : std::enable_shared_from_this<HttpServer::Front> {
    Front(Server& server, NetOptions options, asio::io_context& io)
        : server(server),
          options(std::move(options)),
          io(io),
          acceptor(asio::make_strand(io)),
          metricsAcceptor(asio::make_strand(io)),
          posts(this->options.postWorkers, this->options.postQueue),
          metrics(server.GetContext().metrics)
    {}

    Server& server;
    /// As the server started; what a reload may change is read from Live().
    const NetOptions options;
    asio::io_context& io;
    /// The options that a reload may change (the time-outs, the limits, the trusted proxies), read at each use.
    struct Tunables {
        NetOptions options;
        std::vector<asio::ip::address> trusted;
    };
    std::shared_ptr<const Tunables> Live() const
    {
        const std::scoped_lock lock(liveMutex);
        return live;
    }
    std::shared_ptr<const Tunables> live;
    mutable std::mutex liveMutex;
    /// The certificate that new sockets are served with; a reload replaces it. Those it replaced are kept for the
    /// sockets that still use them.
    std::shared_ptr<ssl::context> tls;
    std::vector<std::shared_ptr<ssl::context>> retiredTls;
    std::mutex tlsMutex;
    tcp::acceptor acceptor;
    /// `GET /metrics`, on an address of its own; closed when there is none.
    tcp::acceptor metricsAcceptor;
    std::uint16_t metricsPort = 0;
    WorkPool posts;
    Metrics metrics;
    std::vector<std::thread> threads;
    std::uint16_t port = 0;
    std::atomic<bool> draining{false};
    /// Serving as before, but telling the load balancer on `/readyz` that this instance is going away.
    std::atomic<bool> lameDuck{false};
    bool drained = false;
    /// When the network's threads last took a beat, on the steady clock.
    std::atomic<Clock::rep> lastBeat{Clock::now().time_since_epoch().count()};

    /// The bytes waiting to go out to all the sockets, and whether a round of dropping those that hold the most is
    /// under way.
    std::atomic<std::size_t> outgoing{0};
    std::atomic<bool> shedding{false};

    std::mutex mutex;
    std::condition_variable closed;
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
    std::unordered_map<std::string, std::size_t> perAddress;

    void Log(std::string_view line) const { server.GetContext().log.Info(line); }

    void Accept(tcp::acceptor& from, bool metricsOnly);
    std::shared_ptr<ssl::context> Tls()
    {
        const std::scoped_lock lock(tlsMutex);
        return tls;
    }
    /// A connection from a trusted proxy starts with the player's address.
    void ReadProxyHeader(beast::tcp_stream stream, asio::ip::address proxy);
    /// Serves a connection, from the client at `address`, when that address has room for it; a metrics-only one
    /// answers nothing but the figures.
    void Open(beast::tcp_stream stream, const std::string& address, bool metricsOnly);
    /// False when the address has as many sockets as it may.
    bool Admit(const std::string& address)
    {
        const std::scoped_lock lock(mutex);
        std::size_t& count = perAddress[AddressKeyOf(address)];
        if (count >= Live()->options.connectionsPerAddress)
            return false;
        ++count;
        return true;
    }
    void Leave(const std::string& address, bool counted)
    {
        {
            const std::scoped_lock lock(mutex);
            if (auto found = perAddress.find(AddressKeyOf(address)); found != perAddress.end() && --found->second == 0)
                perAddress.erase(found);
            if (counted)
                metrics.connectionsOpen.Add(-1);
        }
        closed.notify_all();
    }
    /// Once the bytes waiting for all the sockets are past the bound, drops the sockets that hold the most, until
    /// what is left is within it, and then gives the memory that they held back to the system.
    void Shed()
    {
        const std::size_t held = outgoing.load();
        if (held <= options.outgoingBytes || shedding.exchange(true))
            return;
        std::vector<std::pair<std::size_t, std::shared_ptr<Session>>> largest;
        {
            const std::scoped_lock lock(mutex);
            largest.reserve(sessions.size());
            for (const auto& [raw, weak] : sessions)
                if (const std::size_t bytes = raw->Outgoing(); bytes > 0)
                    if (std::shared_ptr<Session> session = weak.lock())
                        largest.emplace_back(bytes, std::move(session));
        }
        std::ranges::sort(largest, std::greater{}, &std::pair<std::size_t, std::shared_ptr<Session>>::first);
        std::size_t dropping = 0;
        std::size_t count = 0;
        while (count < largest.size() && held - dropping > options.outgoingBytes)
            dropping += largest[count++].first;
        largest.resize(count);
        metrics.socketsDropped.Add(count);
        Log(fmt::format("{} bytes waited to go out, more than {}: the {} sockets that held the most were dropped", held,
                        options.outgoingBytes, count));
        const auto left = std::make_shared<std::atomic<std::size_t>>(count);
        const std::weak_ptr<Front> weak = weak_from_this();
        for (auto& [bytes, session] : largest) {
            const auto executor = session->Executor();
            asio::post(executor, [session = std::move(session), left, weak] {
                session->Shed();
                if (left->fetch_sub(1) != 1)
                    return;
                // What the dropped sockets held was freed in many pieces, which the allocator keeps otherwise.
                malloc_trim(0);
                if (const std::shared_ptr<Front> front = weak.lock())
                    front->shedding = false;
            });
        }
        if (count == 0)
            shedding = false;
    }

    void Register(Session* session, std::weak_ptr<Session> weak)
    {
        const std::scoped_lock lock(mutex);
        sessions.emplace(session, std::move(weak));
    }
    void Unregister(Session* session)
    {
        {
            const std::scoped_lock lock(mutex);
            sessions.erase(session);
        }
        closed.notify_all();
    }
    void Drain();
};

namespace {

using Front = HttpServer::Front;

/// Holds an address's place among its connections for as long as one socket lives.
class Admission {
public:
    Admission(std::shared_ptr<Front> front, std::string address) : front(std::move(front)), address(std::move(address))
    {}
    ~Admission() { front->Leave(address, counted); }
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

    Front& Owner() const { return *front; }
    const std::string& Address() const { return address; }
    /// Counts the connection among the players' once its first request is a player's, not a health check's.
    void Count()
    {
        if (std::exchange(counted, true))
            return;
        front->metrics.connectionsOpen.Add(1);
        front->metrics.connections.Add();
    }

private:
    std::shared_ptr<Front> front;
    std::string address;
    bool counted = false;
};

template <class Stream>
class SocketSession : public Session, public std::enable_shared_from_this<SocketSession<Stream>> {
public:
    SocketSession(std::unique_ptr<Admission> admission, Stream&& stream)
        : admission(std::move(admission)), front(this->admission->Owner()), socket(std::move(stream))
    {}

    ~SocketSession() override
    {
        if (connection)
            connection->Close();
        front.outgoing -= queuedBytes.load();
        front.Unregister(this);
    }

    void Start(http::request<http::string_body> request)
    {
        front.Register(this, this->weak_from_this());
        websocket::stream_base::timeout timeout{};
        const std::shared_ptr<const Front::Tunables> live = front.Live();
        timeout.handshake_timeout = live->options.headerTime;
        timeout.idle_timeout = live->options.idleTime;
        timeout.keep_alive_pings = true;
        socket.set_option(timeout);
        socket.read_message_max(MessageBytes);
        socket.text(true);
        socket.async_accept(request, [self = this->shared_from_this()](beast::error_code error) {
            if (!error)
                self->Accepted();
        });
    }

    void Finish() override
    {
        draining = true;
        if (!writing && open)
            CloseNow();
        pausedHold.reset();
    }

    asio::any_io_executor Executor() override { return socket.get_executor(); }

    std::size_t Outgoing() const override { return queuedBytes.load(std::memory_order_relaxed); }

    void Shed() override
    {
        if (!open)
            return;
        open = false;
        // A frame being written is let go of once its write fails.
        const std::size_t kept = writing ? 1 : 0;
        std::size_t freed = 0;
        while (queue.size() > kept) {
            freed += queue.back().size();
            queue.pop_back();
        }
        queuedBytes -= freed;
        front.outgoing -= freed;
        front.Log(fmt::format("a socket from {} was dropped, holding {} bytes to go out", admission->Address(), freed));
        beast::get_lowest_layer(socket).close();
    }

private:
    void Accepted()
    {
        open = true;
        beast::error_code ignored;
        beast::get_lowest_layer(socket).socket().set_option(asio::socket_base::send_buffer_size(SystemSendBytes),
                                                            ignored);
        std::weak_ptr<SocketSession> weak = this->shared_from_this();
        connection = front.server.Connect(admission->Address(), [weak](std::string frame) {
            // Called with the connection's lock held: the last hold on the session must not be let go here, where
            // its closing would take that lock again.
            std::shared_ptr<SocketSession> self = weak.lock();
            if (!self)
                return;
            const auto executor = self->socket.get_executor();
            asio::post(executor,
                       [self = std::move(self), frame = std::move(frame)]() mutable { self->Queue(std::move(frame)); });
        });
        connection->OnUnreadable([weak](std::string why) {
            // With the connection's lock held, as above.
            std::shared_ptr<SocketSession> self = weak.lock();
            if (!self)
                return;
            const auto executor = self->socket.get_executor();
            asio::post(executor,
                       [self = std::move(self), why = std::move(why)]() mutable { self->Unreadable(std::move(why)); });
        });
        connection->OnRoom([weak] {
            // With the connection's lock held, as above.
            std::shared_ptr<SocketSession> self = weak.lock();
            if (!self)
                return;
            const auto executor = self->socket.get_executor();
            asio::post(executor, [self = std::move(self)] { self->Resume(); });
        });
        if (draining)
            CloseNow();
        else
            Read();
    }

    /// Reads again once the connection has room for more of this client's requests.
    void Resume()
    {
        if (!paused)
            return;
        paused = false;
        const std::shared_ptr<SocketSession> hold = std::move(pausedHold);
        if (open)
            Read();
    }

    void Read()
    {
        socket.async_read_some(
            buffer, ReadPiece,
            [self = this->shared_from_this()](beast::error_code error, std::size_t) { self->Got(error); });
    }

    void Got(beast::error_code error)
    {
        if (error) {
            open = false;
            return;
        }
        if (buffer.size() > wire::Limits::FrameBytes) {
            // The frame's beginning is here the first time: its id, if it gives one, pairs the refusal.
            if (!oversized)
                oversizedId = wire::RequestIdOf(beast::buffers_to_string(buffer.data()));
            buffer.consume(buffer.size());
            oversized = true;
        }
        if (refused) {
            // Frames after one that could not be answered are not served: the socket is closing.
            if (socket.is_message_done())
                buffer.consume(buffer.size());
        } else if (socket.is_message_done()) {
            front.metrics.requests.Add();
            const std::string tooLarge = fmt::format("The frame is larger than {} bytes", wire::Limits::FrameBytes);
            if (oversized && !oversizedId) {
                Unreadable(tooLarge);
            } else if (oversized) {
                started.push_back(Clock::now());
                Queue(Refusal(wire::Errors::BadRequest, tooLarge, *oversizedId));
            } else {
                started.push_back(Clock::now());
                // A client that sends faster than it is served waits in its own socket's buffers, not in memory here.
                if (!connection->Receive(beast::buffers_to_string(buffer.data()))) {
                    front.metrics.readsPaused.Add();
                    paused = true;
                    // No read is pending to hold the session meanwhile.
                    pausedHold = this->shared_from_this();
                }
            }
            buffer.consume(buffer.size());
            oversized = false;
            oversizedId.reset();
        }
        if (!paused)
            Read();
    }

    /// A frame that is no request and gives no id: nothing could pair an answer with it, so the socket closes,
    /// saying why, once what was answered before it has gone out.
    void Unreadable(std::string why)
    {
        if (!open || refused)
            return;
        refused = true;
        front.Log(fmt::format("a socket from {} was closed: {}", admission->Address(), why));
        closeReason = CloseReason(websocket::close_code::policy_error, why);
        draining = true;
        if (!writing)
            CloseNow();
    }

    void Queue(std::string frame)
    {
        if (!open)
            return;
        if (frame.starts_with("{\"Answer\"") && !started.empty()) {
            front.metrics.Answered(frame, Clock::now() - started.front());
            started.pop_front();
        }
        const std::shared_ptr<const Front::Tunables> live = front.Live();
        if (queue.size() >= live->options.sendQueueFrames ||
            queuedBytes + frame.size() > live->options.sendQueueBytes) {
            // A client that does not read would hold the server's memory without end.
            front.metrics.socketsDropped.Add();
            front.Log(fmt::format("a socket from {} that does not read was dropped", admission->Address()));
            open = false;
            beast::get_lowest_layer(socket).close();
            return;
        }
        queuedBytes += frame.size();
        front.outgoing += frame.size();
        queue.push_back(std::move(frame));
        if (!writing)
            Write();
        if (front.outgoing.load(std::memory_order_relaxed) > front.options.outgoingBytes)
            front.Shed();
    }

    void Write()
    {
        writing = true;
        socket.async_write(
            asio::buffer(queue.front()),
            [self = this->shared_from_this()](beast::error_code error, std::size_t) { self->Wrote(error); });
    }

    void Wrote(beast::error_code error)
    {
        writing = false;
        queuedBytes -= queue.front().size();
        front.outgoing -= queue.front().size();
        queue.pop_front();
        if (error) {
            open = false;
            queue.clear();
            front.outgoing -= queuedBytes.exchange(0);
            return;
        }
        if (!queue.empty())
            Write();
        else if (draining && open)
            CloseNow();
    }

    void CloseNow()
    {
        open = false;
        socket.async_close(closeReason ? *closeReason : websocket::close_reason(websocket::close_code::going_away),
                           [self = this->shared_from_this()](beast::error_code) {});
    }

    std::unique_ptr<Admission> admission;
    Front& front;
    websocket::stream<Stream> socket;
    std::shared_ptr<Connection> connection;
    beast::flat_buffer buffer;
    bool oversized = false;
    std::optional<std::uint64_t> oversizedId;
    /// Set once a frame could not be answered; the socket is closing with `closeReason`.
    bool refused = false;
    std::optional<websocket::close_reason> closeReason;
    bool paused = false;
    std::shared_ptr<SocketSession> pausedHold;
    bool open = false;
    bool draining = false;
    bool writing = false;
    std::deque<std::string> queue;
    /// Written on the strand, read by the front from any thread.
    std::atomic<std::size_t> queuedBytes{0};
    std::deque<Clock::time_point> started;
};

template <class Stream>
class HttpSession : public Session, public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    HttpSession(std::unique_ptr<Admission> admission, Stream&& stream, bool metricsOnly = false)
        : admission(std::move(admission)),
          front(this->admission->Owner()),
          stream(std::move(stream)),
          metricsOnly(metricsOnly)
    {}

    ~HttpSession() override
    {
        if (registered)
            front.Unregister(this);
    }

    void Start()
    {
        registered = true;
        front.Register(this, this->weak_from_this());
        if constexpr (std::is_same_v<Stream, ssl::stream<beast::tcp_stream>>) {
            beast::get_lowest_layer(stream).expires_after(front.Live()->options.headerTime);
            stream.async_handshake(ssl::stream_base::server,
                                   [self = this->shared_from_this()](beast::error_code error) {
                                       if (!error)
                                           self->ReadRequest();
                                   });
        } else {
            ReadRequest();
        }
    }

    void Finish() override
    {
        draining = true;
        if (idle)
            beast::get_lowest_layer(stream).cancel();
    }

    asio::any_io_executor Executor() override { return stream.get_executor(); }

private:
    void ReadRequest()
    {
        if (draining)
            return Shut();
        idle = true;
        parser.emplace();
        parser->header_limit(HeaderBytes);
        parser->body_limit(wire::Limits::FrameBytes);
        beast::get_lowest_layer(stream).expires_after(front.Live()->options.headerTime);
        http::async_read(
            stream, buffer, *parser,
            [self = this->shared_from_this()](beast::error_code error, std::size_t) { self->Read(error); });
    }

    void Read(beast::error_code error)
    {
        idle = false;
        if (error == http::error::body_limit)
            return Respond(Plain(http::status::payload_too_large, "The body is too large\n", false));
        if (error == http::error::header_limit)
            return Respond(Plain(http::status::request_header_fields_too_large, "The header is too large\n", false));
        if (error == http::error::end_of_stream || error == beast::error::timeout ||
            error == asio::error::operation_aborted)
            return Shut();
        if (error)
            return Respond(Plain(http::status::bad_request, "The request could not be read\n", false));

        http::request<http::string_body>& request = parser->get();
        const std::string_view target(request.target().data(), request.target().size());
        const bool get = request.method() == http::verb::get;
        // The health of the instance, on both ports: the metrics port's, without a PROXY header, for a balancer or
        // a probe on the proxy's own machine.
        if (get && target == "/livez")
            return Respond(Plain(http::status::ok, "alive\n", request.keep_alive()));
        if (get && target == "/readyz") {
            // Going away: a balancer that tells 404 apart takes it as "drain", sending no new connections and
            // leaving the ones it has to this instance, which closes them itself; any other takes it as not ready.
            // A frozen or dead instance answers nothing, and is taken out with its connections cut.
            if (front.draining || front.lameDuck)
                return Respond(Plain(http::status::not_found, "draining\n", request.keep_alive()));
            if (!front.server.DatabaseAnswered(DatabaseSilence))
                return Respond(
                    Plain(http::status::service_unavailable, "the database does not answer\n", request.keep_alive()));
            return Respond(Plain(http::status::ok, "ready\n", request.keep_alive()));
        }
        if (metricsOnly) {
            if (get && target == "/metrics")
                return Respond(Plain(http::status::ok, front.metrics.Text(), request.keep_alive()));
            return Respond(Plain(http::status::not_found, "Not found\n", request.keep_alive()));
        }
        admission->Count();
        if (websocket::is_upgrade(request)) {
            if (target != "/v1/socket")
                return Respond(Plain(http::status::not_found, "Not found\n", false));
            if (draining || front.draining)
                return Respond(Plain(http::status::service_unavailable, "draining\n", false));
            beast::get_lowest_layer(stream).expires_never();
            auto socket = std::make_shared<SocketSession<Stream>>(std::move(admission), std::move(stream));
            socket->Start(parser->release());
            return;
        }
        if (request.method() == http::verb::post && target.starts_with("/v1/") && target.size() > 4)
            return Post(request, std::string(target.substr(4)));
        if (request.method() == http::verb::get && target.starts_with("/files/"))
            return File(request, target.substr(7));
        Respond(Plain(http::status::not_found, "Not found\n", request.keep_alive()));
    }

    void Post(const http::request<http::string_body>& request, std::string operation)
    {
        front.metrics.requests.Add();
        const bool keepAlive = request.keep_alive();
        std::string bearer;
        if (const auto found = request.find(http::field::authorization); found != request.end()) {
            const std::string_view value(found->value().data(), found->value().size());
            if (!value.starts_with("Bearer "))
                return Answer(http::status::unauthorized,
                              Refusal(wire::Errors::NotLoggedIn, "The Authorization header wants \"Bearer <session>\""),
                              keepAlive, Clock::now());
            bearer = std::string(value.substr(7));
        }
        wire::Request frame{.Id = 1, .Operation = std::move(operation)};
        if (const auto found = request.find("Write-Id"); found != request.end())
            frame.WriteId = std::string(found->value().data(), found->value().size());
        if (!request.body().empty()) {
            Result<Json> body = Json::Parse(request.body());
            if (!body)
                return Answer(http::status::bad_request,
                              Refusal(wire::Errors::BadRequest, "The body is not JSON: " + body.Message()), keepAlive,
                              Clock::now());
            frame.Body = *std::move(body);
        }
        const Clock::time_point start = Clock::now();
        Front* owner = &front;
        // A sign-in's hash runs on the hashing threads, as it does from a socket, so that it holds no post worker.
        const bool hashes = front.server.HashesPassword(frame.Operation);
        auto serve = [owner, self = this->shared_from_this(), keepAlive, start, address = admission->Address(),
                      bearer = std::move(bearer), frame = std::move(frame)]() mutable {
            owner->metrics.postWait.Observe(Clock::now() - start);
            // Read once, here: the server takes the request as it is.
            std::string answer = owner->server.ServeOnce(address, bearer, std::move(frame));
            asio::post(self->stream.get_executor(), [self, answer = std::move(answer), keepAlive, start] {
                self->Answer(http::status::ok, answer, keepAlive, start);
            });
        };
        const bool taken =
            hashes ? front.server.SubmitHashing(std::move(serve)) : front.posts.TrySubmit(std::move(serve));
        if (!taken)
            Answer(http::status::service_unavailable,
                   Refusal(wire::Errors::Busy, "The server is busy; try again in a moment"), keepAlive, start);
    }

    /// An event picture. The files are small and read from the disk's cache, so they are read on this thread.
    void File(const http::request<http::string_body>& request, std::string_view path)
    {
        std::string_view ifNoneMatch;
        if (const auto found = request.find(http::field::if_none_match); found != request.end())
            ifNoneMatch = std::string_view(found->value().data(), found->value().size());
        files::FileAnswer file = front.server.ServeFile(path, ifNoneMatch);
        http::response<http::string_body> response{static_cast<http::status>(file.status), 11};
        response.set(http::field::content_type, file.contentType);
        if (!file.etag.empty()) {
            response.set(http::field::etag, file.etag);
            response.set(http::field::cache_control, "no-cache");
        }
        response.body() = std::move(file.body);
        response.keep_alive(request.keep_alive());
        response.prepare_payload();
        Respond(std::move(response));
    }

    void Answer(http::status status, std::string answer, bool keepAlive, Clock::time_point start)
    {
        front.metrics.Answered(answer, Clock::now() - start);
        http::response<http::string_body> response{status, 11};
        response.set(http::field::content_type, "application/json");
        response.body() = std::move(answer);
        response.keep_alive(keepAlive);
        response.prepare_payload();
        Respond(std::move(response));
    }

    static http::response<http::string_body> Plain(http::status status, std::string text, bool keepAlive)
    {
        http::response<http::string_body> response{status, 11};
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.body() = std::move(text);
        response.keep_alive(keepAlive);
        response.prepare_payload();
        return response;
    }

    void Respond(http::response<http::string_body> response)
    {
        // From the lame duck on, a client's next request goes on a new connection, which the proxy sends to another
        // instance: a connection kept alive until the drain would be closed under a request on its way.
        if (draining || front.lameDuck)
            response.keep_alive(false);
        auto held = std::make_shared<http::response<http::string_body>>(std::move(response));
        beast::get_lowest_layer(stream).expires_after(front.Live()->options.headerTime);
        http::async_write(stream, *held, [self = this->shared_from_this(), held](beast::error_code error, std::size_t) {
            if (error || !held->keep_alive())
                return self->Shut();
            self->ReadRequest();
        });
    }

    void Shut()
    {
        beast::error_code ignored;
        beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    std::unique_ptr<Admission> admission;
    Front& front;
    Stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    const bool metricsOnly;
    bool registered = false;
    bool idle = false;
    bool draining = false;
};

} // namespace

void HttpServer::Front::Accept(tcp::acceptor& from, bool metricsOnly)
{
    from.async_accept(asio::make_strand(io),
                      [self = shared_from_this(), &from, metricsOnly](beast::error_code error, tcp::socket socket) {
                          if (error == asio::error::operation_aborted || !from.is_open())
                              return;
                          if (!error && !self->draining) {
                              beast::error_code ignored;
                              const asio::ip::address peer = socket.remote_endpoint(ignored).address();
                              // Answers and events go out as they are written: a frame's last segment does not wait for
                              // the peer's delayed acknowledgement of the one before.
                              socket.set_option(tcp::no_delay(true), ignored);
                              beast::tcp_stream stream(std::move(socket));
                              // Only the players' listener sits behind the load balancer.
                              const std::vector<asio::ip::address>& trusted = self->Live()->trusted;
                              if (!metricsOnly && std::find(trusted.begin(), trusted.end(), peer) != trusted.end())
                                  self->ReadProxyHeader(std::move(stream), peer);
                              else
                                  self->Open(std::move(stream), peer.to_string(), metricsOnly);
                          }
                          self->Accept(from, metricsOnly);
                      });
}

void HttpServer::Front::ReadProxyHeader(beast::tcp_stream stream, asio::ip::address proxy)
{
    // The header is read exactly, so that the request after it is left to the session.
    struct Reading {
        beast::tcp_stream stream;
        std::array<unsigned char, ProxyFixedBytes> fixed{};
        std::vector<unsigned char> rest;
    };
    auto reading = std::make_shared<Reading>(Reading{.stream = std::move(stream)});
    reading->stream.expires_after(Live()->options.headerTime);
    asio::async_read(reading->stream, asio::buffer(reading->fixed),
                     [self = shared_from_this(), reading, proxy](beast::error_code error, std::size_t) {
                         // A connection closed before its first byte (a port probe) says nothing worth a line.
                         if (error == asio::error::eof)
                             return;
                         const Result<std::size_t> restBytes =
                             error ? Result<std::size_t>(Error{error.message()}) : ProxyRestBytes(reading->fixed);
                         if (!restBytes) {
                             self->Log(fmt::format("a connection from the proxy {} was closed: {}", proxy.to_string(),
                                                   restBytes.Message()));
                             return;
                         }
                         reading->rest.resize(*restBytes);
                         asio::async_read(
                             reading->stream, asio::buffer(reading->rest),
                             [self, reading, proxy](beast::error_code error, std::size_t) {
                                 const Result<std::optional<asio::ip::address>> source =
                                     error ? Result<std::optional<asio::ip::address>>(Error{error.message()})
                                           : ProxySource(reading->fixed, reading->rest);
                                 if (!source) {
                                     self->Log(fmt::format("a connection from the proxy {} was closed: {}",
                                                           proxy.to_string(), source.Message()));
                                     return;
                                 }
                                 reading->stream.expires_never();
                                 self->Open(std::move(reading->stream), source->value_or(proxy).to_string(), false);
                             });
                     });
}

void HttpServer::Front::Open(beast::tcp_stream stream, const std::string& address, bool metricsOnly)
{
    if (draining)
        return;
    if (!Admit(address)) {
        metrics.connectionsRefused.Add();
        beast::error_code ignored;
        stream.socket().close(ignored);
        return;
    }
    auto admission = std::make_unique<Admission>(shared_from_this(), address);
    if (metricsOnly) {
        std::make_shared<HttpSession<beast::tcp_stream>>(std::move(admission), std::move(stream), true)->Start();
    } else if (const std::shared_ptr<ssl::context> tls = Tls()) {
        std::make_shared<HttpSession<ssl::stream<beast::tcp_stream>>>(
            std::move(admission), ssl::stream<beast::tcp_stream>(std::move(stream), *tls))
            ->Start();
    } else {
        std::make_shared<HttpSession<beast::tcp_stream>>(std::move(admission), std::move(stream))->Start();
    }
}

void HttpServer::Front::Drain()
{
    if (drained)
        return;
    drained = true;
    draining = true;
    asio::post(acceptor.get_executor(), [self = shared_from_this()] {
        beast::error_code ignored;
        self->acceptor.close(ignored);
    });
    asio::post(metricsAcceptor.get_executor(), [self = shared_from_this()] {
        beast::error_code ignored;
        self->metricsAcceptor.close(ignored);
    });
    // Every request taken is answered before the sockets close.
    server.Stop();
    posts.Stop();
    std::vector<std::shared_ptr<Session>> live;
    {
        const std::scoped_lock lock(mutex);
        for (const auto& [raw, weak] : sessions)
            if (auto session = weak.lock())
                live.push_back(std::move(session));
    }
    for (std::shared_ptr<Session>& session : live) {
        const asio::any_io_executor executor = session->Executor();
        asio::post(executor, [session = std::move(session)] { session->Finish(); });
    }
    live.clear();
    {
        std::unique_lock lock(mutex);
        closed.wait_for(lock, Live()->options.drainTime, [&] { return sessions.empty() && perAddress.empty(); });
    }
    io.stop();
    for (std::thread& thread : threads)
        if (thread.joinable())
            thread.join();
}

HttpServer::HttpServer(std::unique_ptr<Loop> loop, std::shared_ptr<Front> front)
    : loop(std::move(loop)), front(std::move(front))
{}

HttpServer::~HttpServer()
{
    Drain();
}

Result<std::unique_ptr<HttpServer>> HttpServer::Start(Server& server, NetOptions options)
{
    const Result<tcp::endpoint> endpoint = ParseListen(options.listen);
    if (!endpoint)
        return Error{endpoint.Message()};
    if (options.tlsCertificate.has_value() != options.tlsKey.has_value())
        return Error{"--tls-cert and --tls-key come together"};
    const bool secure = options.tlsCertificate.has_value();
    if (!secure && !options.plainHttp && !endpoint->address().is_loopback())
        return Error{"Plain HTTP is only served on a loopback address: give --tls-cert and --tls-key, or --plain-http"};

    Result<std::vector<asio::ip::address>> trusted = TrustedProxies(options.trustedProxies);
    if (!trusted)
        return Error{trusted.Message()};
    auto loop = std::make_unique<Loop>();
    auto front = std::make_shared<Front>(server, std::move(options), loop->io);
    front->live = std::make_shared<const Front::Tunables>(
        Front::Tunables{.options = front->options, .trusted = *std::move(trusted)});
    if (secure) {
        Result<std::shared_ptr<ssl::context>> tls = LoadTls(*front->options.tlsCertificate, *front->options.tlsKey);
        if (!tls)
            return Error{tls.Message()};
        front->tls = *std::move(tls);
    }

    if (const Status listening = Listen(front->acceptor, *endpoint, front->options.listen); !listening)
        return Error{listening.Message()};
    front->port = front->acceptor.local_endpoint().port();
    std::optional<tcp::endpoint> metricsEndpoint;
    if (front->options.metricsListen) {
        const Result<tcp::endpoint> metrics = ParseListen(*front->options.metricsListen);
        if (!metrics)
            return Error{"--metrics-listen: " + metrics.Message()};
        if (const Status listening = Listen(front->metricsAcceptor, *metrics, *front->options.metricsListen);
            !listening)
            return Error{listening.Message()};
        front->metricsPort = front->metricsAcceptor.local_endpoint().port();
        metricsEndpoint = *metrics;
        front->Accept(front->metricsAcceptor, true);
    }
    front->Accept(front->acceptor, false);
    for (int thread = 0; thread < std::max(1, front->options.threads); ++thread)
        front->threads.emplace_back([raw = front.get()] { raw->io.run(); });
    front->Log(
        fmt::format("listening on {}:{}{}", endpoint->address().to_string(), front->port, secure ? " with TLS" : ""));
    if (metricsEndpoint)
        front->Log(
            fmt::format("serving the metrics on {}:{}", metricsEndpoint->address().to_string(), front->metricsPort));
    return std::unique_ptr<HttpServer>(new HttpServer(std::move(loop), std::move(front)));
}

std::uint16_t HttpServer::Port() const
{
    return front->port;
}

std::uint16_t HttpServer::MetricsPort() const
{
    return front->metricsPort;
}

void HttpServer::EnterLameDuck()
{
    front->lameDuck = true;
}

Status HttpServer::ReloadTls()
{
    if (!front->options.tlsCertificate || !front->options.tlsKey)
        return {};
    Result<std::shared_ptr<ssl::context>> tls = LoadTls(*front->options.tlsCertificate, *front->options.tlsKey);
    if (!tls)
        return Error{tls.Message()};
    const std::scoped_lock lock(front->tlsMutex);
    front->retiredTls.push_back(std::move(front->tls));
    front->tls = *std::move(tls);
    return {};
}

Status HttpServer::Reconfigure(NetOptions changed)
{
    Result<std::vector<asio::ip::address>> trusted = TrustedProxies(changed.trustedProxies);
    if (!trusted)
        return Error{trusted.Message()};
    front->posts.SetCapacity(changed.postQueue);
    auto live = std::make_shared<const Front::Tunables>(
        Front::Tunables{.options = std::move(changed), .trusted = *std::move(trusted)});
    const std::scoped_lock lock(front->liveMutex);
    front->live = std::move(live);
    return {};
}

void HttpServer::Drain()
{
    front->Drain();
}

void HttpServer::Beat()
{
    asio::post(front->io, [front = front] {
        front->lastBeat.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    });
}

bool HttpServer::Responsive(std::chrono::microseconds within) const
{
    const Clock::time_point last{Clock::duration(front->lastBeat.load(std::memory_order_relaxed))};
    return Clock::now() - last <= within;
}

std::string HttpServer::MetricsText() const
{
    return front->metrics.Text();
}

Status Serve(Server& server, NetOptions options)
{
    // Heard from before the first socket, so that no signal finds the server without its drain.
    asio::io_context signals;
    asio::signal_set stop(signals, SIGTERM, SIGINT);
    stop.async_wait([](beast::error_code, int) {});
    Result<std::unique_ptr<HttpServer>> started = HttpServer::Start(server, std::move(options));
    if (!started)
        return Error{started.Message()};
    signals.run();
    server.GetContext().log.Info("draining");
    (*started)->Drain();
    server.GetContext().log.Info("drained");
    return {};
}

} // namespace quorvel::server::net
