/*
 * Runs the server program as a child process and judges it from outside: by its datagrams on a
 * Unix socket, its answers over TLS, its exit status and its log. Both tests bind the socket
 * before they fork, then wait for READY=1 before they go on, so no check races the start. Messages
 * are read in the order they arrive, so one left unread would be taken for the next one expected.
 * Both end with SIGTERM and waitpid, which leaves no child behind when the checks before them
 * pass.
 */
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <gtest/gtest.h>
#include <openssl/x509.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

// quorvel-server as a service manager runs it: it tells the manager through NOTIFY_SOCKET when it is ready, reloading
// and stopping; SIGHUP reads its certificate again under connected clients; SIGTERM turns /readyz to 404 while it
// serves on, and only then drains.

namespace quorvel {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

std::filesystem::path Program()
{
    // The variable wins over the neighbouring file, for a server built somewhere else.
    if (const char* given = std::getenv("QUORVEL_SERVER_PROGRAM"))
        return given;
    // The link names the running test binary, so /build/bin/tests gives /build/bin/quorvel-server
    // whatever the working directory is.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quorvel-server";
}

/// A self-signed certificate for 127.0.0.1 whose subject is `name`.
void MakeCertificate(const std::filesystem::path& folder, const std::string& name)
{
    // The two file names are fixed, so a second call replaces the key and certificate at the very
    // paths the server was started with, which the reload test relies on.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=" + name +
        " -addext subjectAltName=IP:127.0.0.1 -keyout '" + (folder / "key.pem").string() + "' -out '" +
        (folder / "cert.pem").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

/// The service manager's end of NOTIFY_SOCKET.
class NotifySocket {
public:
    explicit NotifySocket(std::filesystem::path path) : path(std::move(path))
    {
        // A datagram socket keeps message borders, so one send is one Next(). SOCK_CLOEXEC closes
        // this descriptor in the child at execl, which leaves the server only the path.
        socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", this->path.c_str());
        if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot bind " + this->path.string());
        // Without a limit on recv, a server that never reports would hang the test instead of
        // failing it.
        const timeval wait{.tv_sec = 20, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~NotifySocket() { close(socket); }

    /// The next message; empty when none came in 20 s.
    std::string Next()
    {
        char message[4096];
        const ssize_t size = recv(socket, message, sizeof message, 0);
        // A timeout gives -1, and an empty datagram 0. Both become an empty string, which equals
        // none of the messages the tests expect.
        return size > 0 ? std::string(message, std::size_t(size)) : std::string();
    }

    const std::filesystem::path path;

private:
    int socket = -1;
};

/// One GET over a connection of its own; the status, 0 when nothing answered.
int Get(asio::io_context& io, ssl::context& tls, int port, const std::string& target)
{
    // A refused connection, a failed handshake and an answer cut short all throw, and end as 0,
    // which is no HTTP status. One EXPECT_EQ can thus tell "not served" from "served with 404".
    try {
        ssl::stream<tcp::socket> stream(io, tls);
        stream.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), std::uint16_t(port)));
        stream.handshake(ssl::stream_base::client);
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        asio::write(stream, asio::buffer(request));
        // "HTTP/1.1 404" is 12 bytes: the status starts at offset 9 and has 3 digits. The rest of
        // the answer is left unread, as the connection ends here.
        std::string head(12, '\0');
        asio::read(stream, asio::buffer(head));
        return std::stoi(head.substr(9, 3));
    } catch (const std::exception&) {
        return 0;
    }
}

/// The subject's common name of the certificate that the server shows to a new client.
std::string ServedName(ssl::stream<tcp::socket>& stream)
{
    // The handshake must be done before this call. The get1 form hands over a reference of its
    // own, hence the X509_free below.
    X509* certificate = SSL_get1_peer_certificate(stream.native_handle());
    if (certificate == nullptr)
        return {};
    char name[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(certificate), NID_commonName, name, sizeof name);
    X509_free(certificate);
    return name;
}

// One connection is held open across the reload and a second is made after it, which tells a
// renewed certificate for new clients from a restart that drops the old ones.
TEST(ServiceTest, TellsTheServiceManagerAndReloadsItsCertificateUnderConnectedClients)
{
    const TempFolder folder;
    MakeCertificate(folder.Path(), "first");
    NotifySocket notify(folder.Path() / "notify");
    const int port = FreePort();
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    const std::string metrics = "127.0.0.1:" + std::to_string(FreePort());
    const std::string database = "sqlite:" + (folder.Path() / "world.sqlite3").string();
    const std::string log = (folder.Path() / "log").string();
    const std::string program = Program().string();
    const pid_t child = fork();
    if (child == 0) {
        // Set after the fork, so the test process keeps its own environment.
        setenv("NOTIFY_SOCKET", notify.path.c_str(), 1);
        if (std::freopen(log.c_str(), "w", stderr) == nullptr)
            _exit(126);
        // The paths given here are the ones MakeCertificate writes again later, and the 3 seconds
        // of --lame-duck are what the time check at the end measures.
        execl(program.c_str(), program.c_str(), "--db", database.c_str(), "serve", "--residents", "0", "--listen",
              listen.c_str(), "--metrics-listen", metrics.c_str(), "--tls-cert", (folder.Path() / "cert.pem").c_str(),
              "--tls-key", (folder.Path() / "key.pem").c_str(), "--lame-duck", "3", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers copied from the test
        // process, and 127 tells this failure from the 126 of a log that cannot be opened.
        _exit(127);
    }
    ASSERT_GT(child, 0);
    // Opens the file anew at each call, so a failed check prints what the server has written up to
    // then.
    const auto logText = [&] {
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_EQ(notify.Next(), "READY=1") << logText();

    asio::io_context io;
    ssl::context tls(ssl::context::tls_client);
    // The certificate is self-signed, so verifying it would fail the handshake. The tests compare
    // the subject's name instead.
    tls.set_verify_mode(ssl::verify_none);
    ssl::stream<tcp::socket> held(io, tls);
    held.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), std::uint16_t(port)));
    held.handshake(ssl::stream_base::client);
    EXPECT_EQ(ServedName(held), "first");

    // The new files must be complete before the signal, since that is what makes the server read
    // them.
    MakeCertificate(folder.Path(), "second");
    kill(child, SIGHUP);
    EXPECT_EQ(notify.Next(), "RELOADING=1");
    // Only this second message says that the reload is over; a client that connected after
    // RELOADING=1 alone could still be shown the first certificate.
    EXPECT_EQ(notify.Next(), "READY=1");
    ssl::stream<tcp::socket> fresh(io, tls);
    fresh.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), std::uint16_t(port)));
    fresh.handshake(ssl::stream_base::client);
    EXPECT_EQ(ServedName(fresh), "second") << "a new client is served the renewed certificate";
    // The client that was connected before the reload is still served, on its own connection.
    const std::string request = "GET /readyz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // This request asks for no close, unlike those of Get, and goes out on the connection whose
    // handshake showed "first".
    asio::write(held, asio::buffer(request));
    std::string head(12, '\0');
    asio::read(held, asio::buffer(head));
    EXPECT_EQ(head, "HTTP/1.1 200");
    EXPECT_EQ(Get(io, tls, port, "/metrics"), 404) << "the metrics are not on the players' address";

    // Taken before the signal, so a slow machine can only lengthen the measured time and never
    // fail the 3 s check.
    const auto stopAsked = std::chrono::steady_clock::now();
    kill(child, SIGTERM);
    // Waiting for this message keeps the next request from overtaking the signal and finding
    // /readyz still at 200.
    EXPECT_EQ(notify.Next(), "STOPPING=1");
    // Lame duck: /readyz says 404, going away, but new sockets are still taken and served.
    EXPECT_EQ(Get(io, tls, port, "/readyz"), 404);
    EXPECT_EQ(Get(io, tls, port, "/files/none"), 404);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_GE(std::chrono::steady_clock::now() - stopAsked, 3s) << "the lame-duck period was cut short";
    // WIFEXITED is false for a process that a signal killed, so a SIGTERM left to its default
    // action fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << logText();
    // Read after waitpid, when the server can write no more lines. The loop looks for each step by
    // itself and does not check their order.
    const std::string text = logText();
    for (const char* step : {"level=info msg=\"reload 1: new sockets are served", "level=info msg=\"stopping: /readyz",
                             "level=info msg=\"draining", "level=info msg=\"drained\""})
        EXPECT_NE(text.find(step), std::string::npos) << step << "\n" << text;
}

// The interval is kept short so that several beats fit in a few seconds. No certificate is needed,
// as nothing connects to the server.
TEST(ServiceTest, FeedsTheServiceManagersWatchdogWhileItServes)
{
    const TempFolder folder;
    NotifySocket notify(folder.Path() / "notify");
    const std::string listen = "127.0.0.1:" + std::to_string(FreePort());
    const std::string database = "sqlite:" + (folder.Path() / "world.sqlite3").string();
    const std::string program = Program().string();
    const pid_t child = fork();
    if (child == 0) {
        setenv("NOTIFY_SOCKET", notify.path.c_str(), 1);
        // As the service manager sets it for WatchdogSec=0.6.
        setenv("WATCHDOG_USEC", "600000", 1);
        if (std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(126);
        // A lame duck of 0 seconds spares the test that wait after SIGTERM.
        execl(program.c_str(), program.c_str(), "--db", database.c_str(), "serve", "--residents", "0", "--listen",
              listen.c_str(), "--metrics-listen", "", "--lame-duck", "0", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    ASSERT_EQ(notify.Next(), "READY=1");
    // Within each period, several times over.
    const auto start = std::chrono::steady_clock::now();
    for (int beat = 0; beat < 4; ++beat)
        EXPECT_EQ(notify.Next(), "WATCHDOG=1");
    // Four beats in under 4 * 600 ms = 2.4 s bound the average interval, not each one: a late beat
    // passes if the others make up for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4 * 600ms);
    // STOPPING=1 is not checked here, since further beats may be queued before it.
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace quorvel
