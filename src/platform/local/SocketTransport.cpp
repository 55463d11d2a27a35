/*
 * Keeps a WebSocket connection to the server, plain or over TLS, on a thread of its own, and makes
 * it again after a loss. Open starts the thread; for each attempt State builds a link that
 * resolves, connects, secures if asked, upgrades and then reads in a loop, reporting back through
 * Up, Frame and Down, which tell the listener. Send and Close post their work to that thread, so
 * the connection's state needs no lock; the mutex covers opening and closing alone. The posted
 * work holds a plain pointer to State, which is why the destructor closes, and so joins the
 * thread, before State can go.
 */
#include "platform/local/SocketTransport.h"

#include "platform/local/HostAndPort.h"
#include "platform/local/TlsClient.h"
#include "wire/Errors.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <fmt/format.h>

#include <deque>
#include <mutex>
#include <random>
#include <thread>

namespace quorvel {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

/// A message larger than this from the server drops the connection.
constexpr std::size_t MessageBytes = 16 * 1024 * 1024;

/// Whether the bytes may travel as a text message, which must be UTF-8. Others go as binary, which the server reads
/// alike: the transport carries whatever it is given.
bool IsUtf8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        // The high bits of the first byte give the length of the character, and its remaining bits
        // begin the code point: 0xE2 matches the second case, so three bytes are expected and the
        // point starts as 0x02.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            // A continuation byte, 0x80 to 0xBF, or a byte from 0xF8 up cannot begin a character.
            return false;
        }
        // A character cut off at the end is not valid, and the loop below relies on all its bytes
        // being there.
        if (at + length > text.size())
            return false;
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if ((byte & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
            point = (point << 6) | (byte & 0x3F);
        }
        // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to
        // 0, below the 0x80 for two bytes, and is refused as overlong; surrogates and points above
        // 0x10FFFF are refused as well.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

} // namespace

Result<SocketAddress> SocketAddress::Parse(std::string_view url)
{
    SocketAddress address;
    std::string_view rest;
    bool web = false;
    // None of the four schemes is the beginning of another, so their order does not matter.
    for (const auto& [scheme, secure, isWeb] : {std::tuple{"http://", false, true}, std::tuple{"https://", true, true},
                                                std::tuple{"ws://", false, false}, std::tuple{"wss://", true, false}}) {
        if (url.starts_with(scheme)) {
            rest = url.substr(std::string_view(scheme).size());
            address.secure = secure;
            web = isWeb;
            break;
        }
    }
    if (rest.empty())
        return Error{"The server's address must start with http://, https://, ws:// or wss://: " + std::string(url)};
    const std::size_t slash = rest.find('/');
    const std::string_view path = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    Result<HostAndPort> authority = HostAndPort::Read(rest.substr(0, slash), address.secure);
    if (!authority)
        return Error{"The server's address " + authority.Message() + ": " + std::string(url)};
    address.host = authority->host;
    address.port = authority->port;
    // The game is given the server's own address; its socket is always in the same place.
    address.path = web || path.empty() ? "/v1/socket" : std::string(path);
    return address;
}

/// Everything runs on the transport's one thread; only Send, Open and Close come from outside, through its queue.
struct SocketTransport::State : std::enable_shared_from_this<SocketTransport::State> {
    State(SocketAddress address, Options options)
        : address(std::move(address)),
          options(std::move(options)),
          work(asio::make_work_guard(io)),
          retry(io),
          random(std::random_device{}())
    {}

    /// One attempt to connect, and the connection if it comes up.
    class Link {
    public:
        virtual ~Link() = default;
        virtual void Start() = 0;
        virtual void Write(std::string frame) = 0;
        virtual void Stop() = 0;
    };

    // One chain of steps for both kinds of connection; Stream is the layer beneath the WebSocket.
    // Each pending operation holds a shared pointer to the link, so the link lives until its last
    // handler has run, even when State has already let go of it.
    template <class Stream>
    class SocketLink : public Link, public std::enable_shared_from_this<SocketLink<Stream>> {
    public:
        // The layers are what the stream is built from: the io context for a plain one, the io
        // context and the TLS context for a secure one.
        template <class... Layers>
        SocketLink(State& state, Layers&&... layers)
            : state(state), resolver(state.io), socket(std::forward<Layers>(layers)...)
        {}

        void Start() override
        {
            resolver.async_resolve(
                state.address.host, state.address.port,
                [self = this->shared_from_this()](beast::error_code error, tcp::resolver::results_type found) {
                    if (error)
                        return self->Fail("the server's host cannot be found: " + error.message());
                    self->Connect(found);
                });
        }

        void Write(std::string frame) override
        {
            // Beast allows one write at a time on a stream, so a frame waits in the queue while
            // another is being written or the handshake is not done; the handler of either carries
            // on with the queue.
            queue.push_back(std::move(frame));
            if (!writing && up)
                WriteNext();
        }

        void Stop() override
        {
            // Closing makes the pending operations complete with an error and so call Fail; the
            // flag keeps that from being reported as a loss.
            stopped = true;
            resolver.cancel();
            beast::error_code ignored;
            beast::get_lowest_layer(socket).socket().close(ignored);
        }

    private:
        void Connect(const tcp::resolver::results_type& found)
        {
            // The deadline stays in force through the TLS handshake, so connecting and securing
            // share one connectTime. The host lookup before it is not covered.
            beast::get_lowest_layer(socket).expires_after(state.options.connectTime);
            beast::get_lowest_layer(socket).async_connect(
                found, [self = this->shared_from_this()](beast::error_code error, const tcp::endpoint&) {
                    if (error)
                        return self->Fail("the server cannot be reached: " + error.message());
                    self->Secure();
                });
        }

        void Secure()
        {
            // Decided at compile time, since a plain stream has no TLS layer for the first branch
            // to use.
            if constexpr (std::is_same_v<Stream, ssl::stream<beast::tcp_stream>>) {
                auto& tls = socket.next_layer();
                // The name has to be set before the handshake begins, because it travels in the
                // client's first message.
                if (!NameTheServer(tls, state.address.host))
                    return Fail("the server's name cannot be sent");
                tls.async_handshake(
                    ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code error) {
                        if (!error)
                            return self->Handshake();
                        // The handshake's own error does not say enough, so the TLS session is
                        // asked whether the certificate was the cause. The message then starts
                        // with the CertificateRefused code, which tells it apart from other
                        // failures.
                        const std::optional<std::string> refused =
                            RefusedCertificate(self->socket.next_layer().native_handle());
                        self->Fail(refused ? fmt::format("{}: {}", wire::Errors::CertificateRefused, *refused)
                                           : "the secure connection could not be made: " + error.message());
                    });
            } else {
                Handshake();
            }
        }

        void Handshake()
        {
            // The WebSocket stream has timeouts of its own, and the deadline set for connecting
            // would otherwise cut the live connection. With a connectTime of 10 seconds, TCP and
            // TLS share the first 10 and the upgrade gets 10 more.
            beast::get_lowest_layer(socket).expires_never();
            websocket::stream_base::timeout timeout{};
            timeout.handshake_timeout = state.options.connectTime;
            timeout.idle_timeout = state.options.idleTime;
            // A quiet connection is pinged before idleTime runs out, so it is dropped only if the
            // server does not answer either.
            timeout.keep_alive_pings = true;
            socket.set_option(timeout);
            socket.read_message_max(MessageBytes);
            const std::string host = state.address.host + ":" + state.address.port;
            socket.async_handshake(host, state.address.path,
                                   [self = this->shared_from_this()](beast::error_code error) {
                                       if (error)
                                           return self->Fail("the server refused the socket: " + error.message());
                                       self->up = true;
                                       self->state.Up(self.get());
                                       self->Read();
                                       if (!self->queue.empty() && !self->writing)
                                           self->WriteNext();
                                   });
        }

        void Read()
        {
            socket.async_read(buffer, [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                if (error)
                    return self->Fail(error == websocket::error::closed
                                          ? "the server closed the socket"
                                          : "the connection was lost: " + error.message());
                std::string frame = beast::buffers_to_string(self->buffer.data());
                // The buffer must be emptied, or the next message would be appended to this one.
                // The next read starts after the frame has been handed on, which keeps frames in
                // order.
                self->buffer.consume(self->buffer.size());
                self->state.Frame(self.get(), std::move(frame));
                self->Read();
            });
        }

        void WriteNext()
        {
            writing = true;
            // Text or binary is chosen for each message, and must be set before its write begins.
            socket.text(IsUtf8(queue.front()));
            // The write refers to the string in the queue without copying it, so the frame is
            // popped only when the write has completed. Adding to the back of a deque meanwhile
            // does not move it.
            socket.async_write(asio::buffer(queue.front()),
                               [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                                   self->writing = false;
                                   self->queue.pop_front();
                                   if (error)
                                       return self->Fail("the connection was lost: " + error.message());
                                   if (!self->queue.empty())
                                       self->WriteNext();
                               });
        }

        void Fail(std::string why)
        {
            // When a socket fails, a pending read and a pending write both end here; the first one
            // reports the loss and the second does nothing.
            if (failed)
                return;
            failed = true;
            beast::error_code ignored;
            beast::get_lowest_layer(socket).socket().close(ignored);
            if (!stopped)
                state.Down(this, std::move(why));
        }

        State& state;
        tcp::resolver resolver;
        websocket::stream<Stream> socket;
        beast::flat_buffer buffer;
        std::deque<std::string> queue;
        bool up = false;
        bool writing = false;
        bool failed = false;
        bool stopped = false;
    };

    void Connect()
    {
        // A retry whose timer had already run out when Close cancelled it still gets here, and
        // must not start a new link.
        if (closing)
            return;
        if (address.secure) {
            // The context is made at the first secure attempt and kept for later ones; it is
            // declared before the link so that it outlives the stream using it.
            if (!tls)
                tls.emplace(ClientTlsContext(options.trustedCertificates));
            link = std::make_shared<SocketLink<ssl::stream<beast::tcp_stream>>>(*this, io, *tls);
        } else {
            link = std::make_shared<SocketLink<beast::tcp_stream>>(*this, io);
        }
        linkUp = false;
        link->Start();
    }

    void Up(Link* from)
    {
        // A report from a link that is no longer the current one is ignored, here as in Frame and
        // Down.
        if (from != link.get() || closing)
            return;
        linkUp = true;
        // A connection that came up ends the outage: the next loss is reported again and waits
        // from firstWait.
        wait = options.firstWait;
        reportedDown = false;
        if (listener.onConnected)
            listener.onConnected();
    }

    void Frame(Link* from, std::string frame)
    {
        if (from == link.get() && !closing && listener.onFrame)
            listener.onFrame(std::move(frame));
    }

    void Down(Link* from, std::string why)
    {
        if (from != link.get() || closing)
            return;
        // Keeps the link alive until this function returns, since it is called from the link's own
        // Fail. The member is empty from here on, so Send drops frames until the next link is up.
        const std::shared_ptr<Link> lost = std::move(link);
        linkUp = false;
        // The listener is told once per outage. If the first attempt and three retries fail, it
        // hears the reason of the first attempt and nothing of the others.
        if (!reportedDown) {
            reportedDown = true;
            if (listener.onDisconnected)
                listener.onDisconnected(std::move(why));
        }
        // Many clients cut off at once must not all come back at once.
        std::uniform_int_distribution<long long> draw(wait.count() / 2, std::max<long long>(wait.count(), 1));
        retry.expires_after(std::chrono::milliseconds(draw(random)));
        // With a firstWait of 1000 ms the retries are drawn from 500 to 1000 ms, then from 1000 to
        // 2000, doubling up to longestWait.
        wait = std::min(wait * 2, options.longestWait);
        retry.async_wait([self = shared_from_this()](beast::error_code error) {
            if (!error)
                self->Connect();
        });
    }

    const SocketAddress address;
    const Options options;
    asio::io_context io;
    // Keeps run from returning while nothing is pending; Close releases it so that the thread can
    // end.
    asio::executor_work_guard<asio::io_context::executor_type> work;
    asio::steady_timer retry;
    std::optional<ssl::context> tls;
    std::mt19937_64 random;
    std::chrono::milliseconds wait{0};
    Listener listener;
    std::shared_ptr<Link> link;
    bool linkUp = false;
    bool reportedDown = false;
    bool closing = false;

    std::mutex threadMutex;
    std::thread thread;
    bool opened = false;
    bool closed = false;
};

SocketTransport::SocketTransport(SocketAddress address) : SocketTransport(std::move(address), Options{}) {}

SocketTransport::SocketTransport(SocketAddress address, Options options)
    : state(std::make_shared<State>(std::move(address), std::move(options)))
{}

SocketTransport::~SocketTransport()
{
    Close();
}

void SocketTransport::Open(Listener listener)
{
    const std::scoped_lock lock(state->threadMutex);
    // Opens once at most: a second call, or one after Close, does nothing and its listener is
    // dropped.
    if (state->opened || state->closed)
        return;
    state->opened = true;
    // Set before the thread starts, so the thread can read the listener and the wait without a
    // lock.
    state->listener = std::move(listener);
    state->wait = state->options.firstWait;
    asio::post(state->io, [raw = state.get()] { raw->Connect(); });
    state->thread = std::thread([raw = state.get()] { raw->io.run(); });
}

void SocketTransport::Send(std::string frame)
{
    asio::post(state->io, [raw = state.get(), frame = std::move(frame)]() mutable {
        // Tested on the transport's thread, which owns these fields. A frame sent while the link
        // is down is dropped without notice, and frames still queued on a link are lost with it:
        // sending again is up to the caller.
        if (raw->link && raw->linkUp && !raw->closing)
            raw->link->Write(std::move(frame));
    });
}

// Returns once the thread has ended, so the listener is not called afterwards. It must not be
// called from one of the listener's callbacks, because they run on the thread that is joined here.
void SocketTransport::Close()
{
    const std::scoped_lock lock(state->threadMutex);
    if (state->closed)
        return;
    state->closed = true;
    // Without Open there is no thread to join; the closed flag set above still bars a later Open.
    if (!state->opened)
        return;
    asio::post(state->io, [raw = state.get()] {
        // Set first, so that whatever the cancelled operations still bring is ignored. With the
        // timer cancelled, the link stopped and the work guard released, run returns when the last
        // handlers are done.
        raw->closing = true;
        raw->retry.cancel();
        if (raw->link)
            raw->link->Stop();
        raw->link.reset();
        raw->work.reset();
    });
    state->thread.join();
}

} // namespace quorvel
