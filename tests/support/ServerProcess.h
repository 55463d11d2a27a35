#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

/// A loopback port that nothing listens on now.
int FreePort();

/// `quorvel-server serve` as a program of its own, on a SQLite world in a folder and a port of its own, started and
/// killed as a test says. The program is the one beside the test's, or QUORVEL_SERVER_PROGRAM.
class ServerProcess {
public:
    /// Makes the world, with no server running yet.
    ServerProcess(std::filesystem::path folder, int residents = 0);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Runs one of the operator's commands on the world, such as {"players"}; returns its standard output, and
    /// throws when it fails.
    std::string Command(const std::vector<std::string>& arguments) const;

    /// Returns once the server takes connections.
    void Start();
    /// Pins the server's calendar at `time` ("2027-01-05 10:00", UTC): a server started from now on stands still
    /// there, and a running one moves to it; returns once the running server answers with it.
    void PinClock(const std::string& time);
    /// The server's calendar as it answers it, in milliseconds since 1970; -1 when it does not answer.
    std::int64_t ServerTime() const;
    /// SIGKILL, at once.
    void Kill();
    bool IsRunning() const { return child > 0; }

    int Port() const { return port; }
    /// Starts it from now on with the limits on attempts that a real server keeps, rather than lifted for load.
    void KeepLimits() { liftLimits = false; }
    /// What the game's --server takes.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    std::filesystem::path folder;
    std::string database;
    int residents;
    int port;
    bool pinned = false;
    bool liftLimits = true;
    /// What the pinned clock was last set to, in milliseconds since 1970.
    std::int64_t pinnedAt = 0;
    pid_t child = -1;
};

/// A loopback relay in front of a server that holds back everything the server sends by `delay`: every answer comes
/// that much late, and so does the socket's opening handshake.
class DelayingProxy {
public:
    DelayingProxy(int serverPort, std::chrono::milliseconds delay);
    ~DelayingProxy();
    DelayingProxy(const DelayingProxy&) = delete;
    DelayingProxy& operator=(const DelayingProxy&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    struct State;

private:
    int port = 0;
    std::unique_ptr<State> state;
};

} // namespace quorvel
