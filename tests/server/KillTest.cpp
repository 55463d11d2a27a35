#include "server/ServerFixture.h"
#include "server/db/Changes.h"
#include "server/db/PlayerData.h"
#include "wire/Accounts.h"
#include "wire/PlayerData.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <thread>

// quorvel-server itself, under a stream of writes, killed with SIGKILL at random moments and started again: every
// write it acknowledged is there afterwards, and none is applied twice, even when the client sends it again. The
// program is driven through its standard input and output (serve --frames-on-stdio), one frame a line, on several
// connections at once, so that their writes wait for the committer together and share its batches.

namespace quorvel::server {
namespace {

std::filesystem::path Program()
{
    if (const char* given = std::getenv("QUORVEL_SERVER_PROGRAM"))
        return given;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quorvel-server";
}

/// The player's connections, each logged in as the same device: a connection runs its requests one at a time, so it
/// takes several for writes to be committed together.
constexpr std::uint64_t Connections = 8;

/// One run of `quorvel-server serve`, with its input and output in pipes.
class Running {
public:
    explicit Running(const std::string& database)
    {
        int input[2];
        int output[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipes");
        const std::string program = Program().string();
        const std::string connections = std::to_string(Connections);
        child = fork();
        if (child == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            execl(program.c_str(), program.c_str(), "--db", database.c_str(), "serve", "--residents", "0",
                  "--frames-on-stdio", "--stdio-connections", connections.c_str(), "--lift-limits",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        toServer = input[1];
        fromServer = output[0];
        reader = std::thread([this] { Read(); });
    }

    ~Running()
    {
        Kill();
        if (toServer >= 0)
            close(toServer);
        reader.join();
        close(fromServer);
    }

    /// To connection `id` % Connections.
    void Send(std::uint64_t id, const std::string& frame)
    {
        const std::string line = std::to_string(id % Connections) + ' ' + frame + '\n';
        // A write to a server already killed fails, as a network write would: the frame is simply lost.
        (void)!write(toServer, line.data(), line.size());
    }

    /// The end of input: the server finishes what it has, then exits by itself.
    int Finish()
    {
        close(toServer);
        toServer = -1;
        return Wait();
    }

    void Kill()
    {
        if (child > 0) {
            kill(child, SIGKILL);
            Wait();
        }
    }

    /// Waits for `count` answers in all, or for the output to end.
    std::vector<std::string> Answers(std::size_t count, std::chrono::seconds within = std::chrono::seconds(60))
    {
        std::unique_lock lock(mutex);
        arrived.wait_for(lock, within, [&] { return lines.size() >= count || ended; });
        return lines;
    }

    std::vector<std::string> AnswersSoFar()
    {
        const std::scoped_lock lock(mutex);
        return lines;
    }

private:
    int Wait()
    {
        int status = 0;
        if (child > 0)
            waitpid(child, &status, 0);
        child = -1;
        return status;
    }

    void Read()
    {
        std::string pending;
        char buffer[65536];
        for (;;) {
            const ssize_t got = read(fromServer, buffer, sizeof buffer);
            if (got <= 0)
                break;
            pending.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                const std::scoped_lock lock(mutex);
                lines.push_back(pending.substr(0, end));
                arrived.notify_all();
            }
        }
        const std::scoped_lock lock(mutex);
        ended = true;
        arrived.notify_all();
    }

    pid_t child = -1;
    int toServer = -1;
    int fromServer = -1;
    std::thread reader;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> lines;
    bool ended = false;
};

constexpr std::string_view Device = "0f1e2d3c4b5a69780f1e2d3c4b5a6978";

std::string Login(std::uint64_t id)
{
    return wire::Encode(
        wire::Request{.Id = id,
                      .Operation = "LoginWithDevice",
                      .Body = *Json::Parse(ToJson(wire::LoginWithDevice{.DeviceId = std::string(Device)}))});
}

/// Write number `write`: a statistic posted with the write's number as its value, under its own write id. Each post
/// is a change in the change table, in the transaction that makes it, so the table tells how often each was applied.
/// The word race's figure is one that no won level bounds, so the connections' writes may reach it in any order.
std::string WriteFrame(std::uint64_t id, int write)
{
    return wire::Encode(
        wire::Request{.Id = id,
                      .Operation = "UpdateStatistics",
                      .WriteId = "w" + std::to_string(write),
                      .Body = *Json::Parse(ToJson(wire::UpdateStatistics{.Statistics = {{"WordRace", write}}}))});
}

using KillTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(KillTest);

TEST_P(KillTest, EveryAcknowledgedWriteSurvivesAKillAndNoneIsAppliedTwice)
{
    ASSERT_TRUE(std::filesystem::exists(Program())) << Program() << " is not built";
    signal(SIGPIPE, SIG_IGN);
    const std::string database = FreshDatabase("killed");
    ASSERT_FALSE(database.empty());
    const int kills = std::getenv("QUORVEL_SERVER_KILLS") ? std::atoi(std::getenv("QUORVEL_SERVER_KILLS")) : 12;
    constexpr int WritesARun = 300;

    std::mt19937 random{std::random_device{}()};
    std::set<int> acknowledged;
    std::set<int> unanswered;
    int next = 0;
    int killedMidway = 0;
    // Each run sends the writes the last one left unanswered, a few it answered (as a client whose answer was lost
    // would), and new ones, all at once, and is killed at a random moment.
    for (int run = 0; run <= kills; ++run) {
        Running server(database);
        std::uint64_t id = 0;
        while (id < Connections) {
            ++id;
            server.Send(id, Login(id));
        }
        std::map<std::uint64_t, int> writes;
        std::vector<int> batch(unanswered.begin(), unanswered.end());
        for (const int again : acknowledged) {
            if (random() % 20 == 0)
                batch.push_back(again);
        }
        const bool last = run == kills;
        for (int added = 0; !last && added < WritesARun; ++added)
            batch.push_back(next++);
        std::ranges::shuffle(batch, random);
        for (const int write : batch) {
            writes[++id] = write;
            server.Send(id, WriteFrame(id, write));
        }
        std::vector<std::string> answers;
        if (last) {
            answers = server.Answers(writes.size() + Connections);
            EXPECT_EQ(server.Finish(), 0) << "the server did not end by itself at the end of its input";
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 150));
            server.Kill();
            answers = server.Answers(writes.size() + Connections, std::chrono::seconds(5));
        }
        std::size_t answered = 0;
        for (const std::string& frame : answers) {
            const Result<wire::ServerFrame> decoded = wire::DecodeServerFrame(frame);
            ASSERT_TRUE(decoded && decoded->Answer) << frame;
            const auto write = writes.find(decoded->Answer->Id);
            if (write == writes.end())
                continue;
            ASSERT_FALSE(decoded->Answer->Error)
                << "write " << write->second << ": " << decoded->Answer->Error->Message;
            acknowledged.insert(write->second);
            unanswered.erase(write->second);
            ++answered;
        }
        for (const auto& [request, write] : writes) {
            if (!acknowledged.contains(write))
                unanswered.insert(write);
        }
        if (!last && answered < writes.size())
            ++killedMidway;
        if (last)
            EXPECT_EQ(answered, writes.size()) << "a write went unanswered with no kill";
    }
    EXPECT_GT(killedMidway, 0) << "no kill came while writes were waiting";
    EXPECT_TRUE(unanswered.empty());

    // The audit, on the database itself.
    Result<std::unique_ptr<db::Database>> opened = db::Open(database);
    ASSERT_TRUE(opened) << opened.Message();
    std::map<std::int64_t, int> applied;
    ASSERT_TRUE((*opened)->Read([&](db::Transaction& transaction) -> Status {
        for (const db::Change& change : *db::ChangesAfter(transaction, 0, 1'000'000)) {
            if (change.kind == "statistic")
                ++applied[Json::Parse(change.body).ValueOr(Json())["Value"].AsInteger().value_or(-1)];
        }
        return {};
    }));
    EXPECT_EQ(static_cast<int>(acknowledged.size()), next);
    for (const int write : acknowledged)
        EXPECT_EQ(applied[write], 1) << "write " << write << " was applied other than once";
    EXPECT_EQ(static_cast<int>(applied.size()), next) << "a change was applied that no write asked for";
    std::printf("%d writes, %d kills (%d with writes waiting)\n", next, kills, killedMidway);
}

} // namespace
} // namespace quorvel::server
