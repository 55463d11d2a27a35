/*
 * Runs GET requests on worker threads and hands each result to a WebFetch that the caller already
 * holds. Get checks the address and the network, then queues a job; a worker in Work takes it and
 * runs Fetch on an event loop that lives for that one request. The mutex guards the queue, the
 * stopping flag and the set of running loops. The destructor sets the flag and stops those loops
 * under the same lock, so a job either registers through Enter in time to be stopped or does not
 * start at all.
 */
#include "platform/local/HttpFiles.h"

#include "platform/local/HostAndPort.h"
#include "platform/local/TlsClient.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <optional>

namespace quorvel {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

struct WebAddress {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
};

// Past the scheme, "host:8443/a?b=1" splits at the first slash into the authority "host:8443" and
// the target "/a?b=1". Any scheme but the two gives nothing, and they are matched in lower case
// only.
std::optional<WebAddress> ParseAddress(std::string_view url)
{
    WebAddress address;
    if (url.starts_with("https://")) {
        address.secure = true;
        url.remove_prefix(8);
    } else if (url.starts_with("http://")) {
        url.remove_prefix(7);
    } else {
        return std::nullopt;
    }
    const std::size_t slash = url.find('/');
    address.target = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    // A space or line break would end the target early in the request line, or begin a line of its
    // own there.
    if (address.target.find_first_of(" \t\r\n") != std::string::npos)
        return std::nullopt;
    // Without a slash the length is npos, and the whole rest is the authority.
    Result<HostAndPort> authority = HostAndPort::Read(url.substr(0, slash), address.secure);
    if (!authority)
        return std::nullopt;
    address.host = authority->host;
    address.port = authority->port;
    return address;
}

/// One GET, start to end, on an event loop of its own.
template <class Stream>
void Fetch(Stream& stream, tcp::resolver& resolver, asio::io_context& io, const WebAddress& address,
           const HttpFiles::Options& options, WebFetch& fetch)
{
    auto& socket = beast::get_lowest_layer(stream);
    beast::error_code failure;
    // Records how the latest step ended and tells whether the chain must end with it. A step that
    // fails starts no other, so its error is still there when the loop runs dry.
    auto stop = [&](beast::error_code error) {
        failure = error;
        return static_cast<bool>(error);
    };
    // 11 is the library's way of writing HTTP/1.1.
    http::request<http::empty_body> request{http::verb::get, address.target, 11};
    request.set(http::field::host, address.host);
    request.set(http::field::user_agent, "quorvel");
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(options.largestBody);

    auto read = [&] {
        // Renewed for each step: sending has one timeout, and reading the whole answer another.
        socket.expires_after(options.timeout);
        http::async_read(stream, buffer, parser, [&](beast::error_code error, std::size_t) { stop(error); });
    };
    auto write = [&] {
        socket.expires_after(options.timeout);
        http::async_write(stream, request, [&](beast::error_code error, std::size_t) {
            if (!stop(error))
                read();
        });
    };
    // Only starts the chain of resolve, connect, handshake, write and read. The handlers refer to
    // locals of this function, which works because the loop runs below, before it returns.
    resolver.async_resolve(address.host, address.port, [&](beast::error_code error, tcp::resolver::results_type found) {
        if (stop(error))
            return;
        // Connecting and, on a secure stream, the handshake share this one deadline.
        socket.expires_after(options.timeout);
        socket.async_connect(found, [&](beast::error_code connected, const tcp::endpoint&) {
            if (stop(connected))
                return;
            // Decided at compile time, as a plain stream has no handshake to call.
            if constexpr (std::is_same_v<Stream, ssl::stream<beast::tcp_stream>>) {
                stream.async_handshake(ssl::stream_base::client, [&](beast::error_code shaken) {
                    if (!stop(shaken))
                        write();
                });
            } else {
                write();
            }
        });
    });
    // Blocks the worker until no step is left, or until the destructor stops the loop.
    io.run();
    if (failure == http::error::body_limit)
        return fetch.Finish(WebResult::DataProcessingError, 0, {});
    // Stopped before the answer was whole, when the fetcher goes, is no answer either.
    if (failure || !parser.is_done())
        return fetch.Finish(WebResult::ConnectionError, 0, {});
    // Redirects are not followed: a 301 ends as a protocol error that carries the status 301.
    const int status = parser.get().result_int();
    if (status < 200 || status > 299)
        return fetch.Finish(WebResult::ProtocolError, status, {});
    fetch.Finish(WebResult::Success, status, std::move(parser.get().body()));
}

} // namespace

HttpFiles::HttpFiles(std::shared_ptr<Reachability> reachability) : HttpFiles(std::move(reachability), Options{}) {}

HttpFiles::HttpFiles(std::shared_ptr<Reachability> reachability, Options options)
    : reachability(std::move(reachability)), options(options)
{
    // Started in the body, when every member the workers use has been built. A count of zero or
    // less still gives one thread, or queued jobs would never run.
    for (int count = 0; count < std::max(options.threads, 1); ++count)
        threads.emplace_back([this] { Work(); });
}

HttpFiles::~HttpFiles()
{
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
        // A stopped loop returns from run even if the stop came just before it, so the joins below
        // do not wait for a slow server.
        for (void* io : running)
            static_cast<asio::io_context*>(io)->stop();
    }
    waiting.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

/// Under way from its making to its end.
struct HttpFiles::Entered {
    HttpFiles& files;
    void* io;
    ~Entered() { files.Leave(io); }
};

// Returns at once. A bad address or a missing network gives a fetch that is already finished,
// without using a worker.
std::shared_ptr<WebFetch> HttpFiles::Get(const std::string& url)
{
    auto fetch = std::make_shared<WebFetch>();
    const std::optional<WebAddress> address = ParseAddress(url);
    if (!address) {
        fetch->Finish(WebResult::ProtocolError, 0, {});
        return fetch;
    }
    if (reachability && !reachability->IsReachable()) {
        fetch->Finish(WebResult::ConnectionError, 0, {});
        return fetch;
    }
    {
        const std::scoped_lock lock(mutex);
        // The job holds its own copies of the address and options and a share of the fetch. The
        // plain pointer to this object holds because the destructor joins the workers.
        jobs.push_back({fetch, [this, fetch, address = *address, options = options] {
                            // An abort while the job waited in the queue spares the connection.
                            if (fetch->IsAborted())
                                return fetch->Finish(WebResult::ConnectionError, 0, {});
                            asio::io_context io;
                            if (!Enter(&io))
                                return fetch->Finish(WebResult::ConnectionError, 0, {});
                            // Declared after the loop and so destroyed before it: the pointer
                            // leaves the running set while the loop still exists, on every way out
                            // of the job.
                            const Entered entered{*this, &io};
                            tcp::resolver resolver(io);
                            if (address.secure) {
                                ssl::context tls = ClientTlsContext(options.trustedCertificates);
                                ssl::stream<beast::tcp_stream> stream(io, tls);
                                // Comes before the handshake that Fetch starts; when it fails, no
                                // connection is made.
                                if (!NameTheServer(stream, address.host))
                                    return fetch->Finish(WebResult::ConnectionError, 0, {});
                                Fetch(stream, resolver, io, address, options, *fetch);
                            } else {
                                beast::tcp_stream stream(io);
                                Fetch(stream, resolver, io, address, options, *fetch);
                            }
                        }});
    }
    waiting.notify_one();
    return fetch;
}

bool HttpFiles::Enter(void* io)
{
    const std::scoped_lock lock(mutex);
    if (stopping)
        return false;
    running.insert(io);
    return true;
}

void HttpFiles::Leave(void* io)
{
    const std::scoped_lock lock(mutex);
    running.erase(io);
}

void HttpFiles::Work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            // The condition is tested under the lock, so a job queued or a stop set before the
            // wait began is not missed.
            waiting.wait(lock, [&] { return stopping || !jobs.empty(); });
            // Stopping comes before any waiting job. The first worker to get here finishes all
            // that are left, and the others find the queue empty.
            if (stopping) {
                // What has not started ends as if the network had gone.
                for (const Job& left : jobs)
                    left.fetch->Finish(WebResult::ConnectionError, 0, {});
                jobs.clear();
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // Run outside the lock, so that other workers can take jobs and Get can queue more during
        // a slow fetch.
        job.run();
    }
}

} // namespace quorvel
