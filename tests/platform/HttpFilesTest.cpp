/*
 * Checks that destroying HttpFiles ends a fetch that is still waiting, instead of sitting out its
 * time-out of 60 seconds. The server socket listens but never accepts: the system completes the
 * connection from the backlog, and no answer follows. The WebFetch is shared, so the test can
 * still read its result once the fetcher is gone.
 */
#include "platform/local/HttpFiles.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

/// A loopback listener that takes connections and never answers.
class Silent {
public:
    Silent()
    {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which lets the system choose a free one; getsockname then tells
        // which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket, 8);
        socklen_t size = sizeof address;
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~Silent() { ::close(socket); }
    // A copy would close the same descriptor a second time.
    Silent(const Silent&) = delete;
    Silent& operator=(const Silent&) = delete;

    int port = 0;

private:
    int socket = -1;
};

TEST(HttpFilesTest, AFetchUnderWayEndsAsAConnectionErrorWhenTheFetcherGoes)
{
    const Silent server;
    std::shared_ptr<WebFetch> fetch;
    const auto started = std::chrono::steady_clock::now();
    {
        HttpFiles files(nullptr, {.threads = 1, .timeout = 60s});
        fetch = files.Get("http://127.0.0.1:" + std::to_string(server.port) + "/events/tournament/banner.png");
        // Connected, and waiting for an answer that never comes.
        std::this_thread::sleep_for(200ms);
        EXPECT_FALSE(fetch->IsDone());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << "the fetcher waited for the fetch's own time-out";
    EXPECT_EQ(fetch->Result(), WebResult::ConnectionError);
}

} // namespace
} // namespace quorvel
