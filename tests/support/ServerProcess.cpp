/*
 * Runs the real server program as a child process on a loopback port, and can put a proxy before
 * it that delays its answers. Command runs the same program for a single task on the same
 * database, whether or not the server is up. Start returns once the port accepts connections, and
 * Kill leaves the object ready for another Start on the same port and data. The proxy relays each
 * client with three threads, which meet at a queue of timed chunks and all end through Pair::End.
 */
#include "support/ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <list>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

namespace quorvel {
namespace {

std::filesystem::path Program()
{
    if (const char* given = std::getenv("QUORVEL_SERVER_PROGRAM"))
        return given;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quorvel-server";
}

sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

/// A socket bound to a free loopback port, and that port.
std::pair<int, int> BindAnyPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    // Port 0 lets the system choose, and getsockname tells which one it took. The socket stays
    // open, so the port cannot go to someone else.
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("no free loopback port");
    return {socket, ntohs(address.sin_port)};
}

int ConnectTo(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port);
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return socket;
    close(socket);
    return -1;
}

bool SendAll(int socket, const char* data, std::size_t size)
{
    while (size > 0) {
        // send may take just a part, hence the loop. MSG_NOSIGNAL turns a closed peer into an
        // error; the SIGPIPE sent otherwise would end the whole test.
        const ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

} // namespace

int FreePort()
{
    // Below the range the system hands out to outgoing connections, which on a busy machine would take a port of
    // that range between this check and the server's own bind.
    thread_local std::mt19937 random{std::random_device{}()};
    for (int tries = 0; tries < 1000; ++tries) {
        const int port = std::uniform_int_distribution<int>(20'000, 32'000 - 1)(random);
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = Loopback(port);
        // Binding is the test for a free port. The socket is closed again at once, for the server
        // has to bind the port itself.
        const bool free = socket >= 0 && bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (socket >= 0)
            close(socket);
        if (free)
            return port;
    }
    throw std::runtime_error("no free loopback port");
}

ServerProcess::ServerProcess(std::filesystem::path folder, int residents)
    : folder(std::move(folder)),
      database("sqlite:" + (this->folder / "world.sqlite3").string()),
      residents(residents),
      port(FreePort())
{
    Command({"migrate"});
}

ServerProcess::~ServerProcess()
{
    Kill();
}

std::string ServerProcess::Command(const std::vector<std::string>& arguments) const
{
    // The quotes hold an argument with a space together for the shell: a time such as 2027-01-05
    // 10:00:00 stays one argument.
    std::string line = Program().string() + " --db '" + database + "'";
    for (const std::string& argument : arguments)
        line += " '" + argument + "'";
    FILE* output = popen(line.c_str(), "r");
    if (!output)
        throw std::runtime_error("cannot run " + line);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, output)) > 0;)
        text.append(buffer, got);
    // Only standard output was captured, so that is all the message can quote; the program's error
    // output goes where the test's own goes.
    if (pclose(output) != 0)
        throw std::runtime_error(line + " failed: " + text);
    return text;
}

void ServerProcess::Start()
{
    if (IsRunning())
        return;
    const std::string program = Program().string();
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    const std::string seeded = std::to_string(residents);
    const bool verbose = std::getenv("VERBOSE") != nullptr;
    // The death signal set below is tied to the thread that forks: a server started from a thread
    // that ends early is killed along with that thread.
    child = fork();
    if (child == 0) {
        // Gone with the test, however it ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        if (!verbose)
            dup2(quiet, STDERR_FILENO);
        std::vector<const char*> arguments{program.c_str(),    "--db",         database.c_str(), "serve",
                                           "--listen",         listen.c_str(), "--residents",    seeded.c_str(),
                                           "--metrics-listen", "127.0.0.1:0"};
        if (liftLimits)
            arguments.push_back("--lift-limits");
        if (pinned)
            arguments.push_back("--pinned-clock");
        arguments.push_back(nullptr);
        execv(program.c_str(), const_cast<char* const*>(arguments.data()));
        // Reached when execv failed. _exit leaves out the exit handlers and buffered output that
        // the child inherited from the test; the parent then reports that the server ended at
        // start.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // An accepted connection is the sign that the server is ready.
        if (const int socket = ConnectTo(port); socket >= 0) {
            close(socket);
            return;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            // The child has been reaped and its id may be given to another process, so Kill must
            // not use it any more.
            child = -1;
            throw std::runtime_error("quorvel-server ended at start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kill();
    throw std::runtime_error("quorvel-server did not listen within 20 s");
}

void ServerProcess::Kill()
{
    if (child <= 0)
        return;
    kill(child, SIGKILL);
    // After the wait the process is gone and its listening socket with it, so the next Start can
    // bind the same port.
    waitpid(child, nullptr, 0);
    child = -1;
}

// What the proxy's threads share. The mutex guards `pairs` and `stopping`; the list keeps each
// Pair at its address while others are added, which the threads' references rely on.
struct DelayingProxy::State {
    /// One client and the server it is relayed to.
    struct Pair {
        int client = -1;
        int server = -1;
        std::thread up;
        std::thread down;
        std::thread late;
        std::mutex mutex;
        std::condition_variable changed;
        // Chunks from the server, each with the time it is due. An empty string marks the server's
        // end, since a successful recv gives at least one byte.
        std::deque<std::pair<std::chrono::steady_clock::time_point, std::string>> held;
        bool ended = false;

        // May be called by several threads and more than once. shutdown wakes a blocked recv but
        // keeps the descriptors reserved; they are closed after the threads are joined, so that no
        // thread can meet a reused number.
        void End()
        {
            {
                const std::scoped_lock lock(mutex);
                ended = true;
            }
            changed.notify_all();
            shutdown(client, SHUT_RDWR);
            shutdown(server, SHUT_RDWR);
        }
    };

    int listener = -1;
    int serverPort = 0;
    std::chrono::milliseconds delay;
    std::thread accepting;
    std::mutex mutex;
    std::list<Pair> pairs;
    bool stopping = false;

    void Accept()
    {
        for (;;) {
            // Fails once the destructor shuts the listener down, which is how this loop ends.
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            const std::scoped_lock lock(mutex);
            // A client accepted just as the destructor began is turned away, as no new pair may
            // appear after that.
            if (stopping) {
                close(client);
                return;
            }
            const int server = ConnectTo(serverPort);
            if (server < 0) {
                close(client);
                continue;
            }
            Pair& pair = pairs.emplace_back();
            pair.client = client;
            pair.server = server;
            pair.up = std::thread([&pair] { Up(pair); });
            pair.down = std::thread([&pair, delay = delay] { Down(pair, delay); });
            pair.late = std::thread([&pair] { Late(pair); });
        }
    }

    /// What the client sends goes on at once.
    static void Up(Pair& pair)
    {
        char buffer[65536];
        for (ssize_t got; (got = recv(pair.client, buffer, sizeof buffer, 0)) > 0;)
            if (!SendAll(pair.server, buffer, static_cast<std::size_t>(got)))
                break;
        // When the client ends, both directions end at once, and chunks still held for it are
        // dropped.
        pair.End();
    }

    /// What the server sends is held until its time.
    static void Down(Pair& pair, std::chrono::milliseconds delay)
    {
        char buffer[65536];
        for (ssize_t got; (got = recv(pair.server, buffer, sizeof buffer, 0)) > 0;) {
            {
                const std::scoped_lock lock(pair.mutex);
                // Each chunk is timed from its own arrival, so the delay adds up to no more than
                // itself: with 100 ms, chunks that arrive at 0 and 10 ms leave at 100 and 110 ms.
                pair.held.emplace_back(std::chrono::steady_clock::now() + delay,
                                       std::string(buffer, static_cast<std::size_t>(got)));
            }
            pair.changed.notify_all();
        }
        // The server's end reaches the client late too, after all it sent before.
        const std::scoped_lock lock(pair.mutex);
        pair.held.emplace_back(std::chrono::steady_clock::now() + delay, std::string());
        pair.changed.notify_all();
    }

    // Sends the held chunks to the client in order. The due times do not decrease, so waiting for
    // the front one is enough.
    static void Late(Pair& pair)
    {
        std::unique_lock lock(pair.mutex);
        for (;;) {
            pair.changed.wait(lock, [&] { return pair.ended || !pair.held.empty(); });
            if (pair.held.empty())
                break;
            const auto due = pair.held.front().first;
            // True means the pair ended before the chunk was due; false means its time has come.
            if (pair.changed.wait_until(lock, due, [&] { return pair.ended; }))
                break;
            std::string bytes = std::move(pair.held.front().second);
            pair.held.pop_front();
            // Sending can block, and Down must be able to queue more in the meantime.
            lock.unlock();
            // The empty marker counts as not sent, so the server's end leaves the loop the same
            // way as a failed send.
            const bool sent = !bytes.empty() && SendAll(pair.client, bytes.data(), bytes.size());
            lock.lock();
            if (!sent)
                break;
        }
        lock.unlock();
        pair.End();
    }
};

DelayingProxy::DelayingProxy(int serverPort, std::chrono::milliseconds delay) : state(std::make_unique<State>())
{
    const auto [socket, bound] = BindAnyPort();
    if (listen(socket, 16) != 0)
        throw std::runtime_error("the proxy cannot listen");
    port = bound;
    state->listener = socket;
    state->serverPort = serverPort;
    state->delay = delay;
    state->accepting = std::thread([state = state.get()] { state->Accept(); });
}

DelayingProxy::~DelayingProxy()
{
    {
        const std::scoped_lock lock(state->mutex);
        state->stopping = true;
    }
    shutdown(state->listener, SHUT_RDWR);
    // Once the accepting thread is joined, the list no longer changes and can be walked without
    // the lock.
    state->accepting.join();
    close(state->listener);
    for (State::Pair& pair : state->pairs) {
        pair.End();
        pair.up.join();
        pair.down.join();
        pair.late.join();
        close(pair.client);
        close(pair.server);
    }
}

void ServerProcess::PinClock(const std::string& time)
{
    // The flag for a pinned clock is passed when the server starts, so a server already running
    // without it cannot be switched over.
    if (IsRunning() && !pinned)
        throw std::logic_error("the server runs on the real clock: pin its clock before it starts");
    Command({"clock", "set", time});
    pinned = true;
    std::tm utc{};
    std::sscanf(time.c_str(), "%d-%d-%d %d:%d:%d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour, &utc.tm_min,
                &utc.tm_sec);
    // tm counts years from 1900 and months from 0, so 2027-01-05 10:00:00 becomes year 127, month
    // 0, and as UTC 1799143200000 ms.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    pinnedAt = std::int64_t{timegm(&utc)} * 1000;
    if (!IsRunning())
        return;
    // The server hears of the pinned time through its feed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A failed request gives -1, which does not match either and is tried again until the
    // deadline.
    while (ServerTime() != pinnedAt) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("quorvel-server did not move to " + time);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::int64_t ServerProcess::ServerTime() const
{
    const int socket = ConnectTo(port);
    if (socket < 0)
        return -1;
    // The content length of 2 is the body {}. With Connection: close the server hangs up after its
    // answer, which ends the read loop below.
    const std::string request = "POST /v1/GetServerTime HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                "application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    std::string answer;
    if (SendAll(socket, request.data(), request.size())) {
        char buffer[4096];
        for (ssize_t got; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(got));
    }
    close(socket);
    const std::string field = "\"Milliseconds\":";
    const auto at = answer.find(field);
    if (at == std::string::npos)
        return -1;
    return std::strtoll(answer.c_str() + at + field.size(), nullptr, 10);
}

} // namespace quorvel
