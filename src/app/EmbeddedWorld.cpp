#include "app/EmbeddedWorld.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/storage/Resources.h"
#include "server/Server.h"
#include "wire/Errors.h"
#include "wire/Frames.h"

#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <vector>

namespace quorvel {
namespace {

/// The world's lines, from any of its threads, in a file of their own: the game's log is the main thread's alone. The
/// file is opened for the first line, so a world that never starts leaves none.
server::ServerLog FileLog(const std::filesystem::path& file)
{
    auto out = std::make_shared<std::ofstream>();
    auto mutex = std::make_shared<std::mutex>();
    return server::ServerLog([file, out, mutex](std::string_view line) {
        const std::scoped_lock lock(*mutex);
        if (!out->is_open())
            out->open(file, std::ios::app);
        *out << line << '\n' << std::flush;
    });
}

} // namespace

/// The world's start, which one thread makes and every transport and reader of files waits for.
struct EmbeddedWorld::Starting {
    explicit Starting(server::ServerOptions options) : options(std::move(options)) {}

    /// Starts the server on the calling thread, then runs what waited for it.
    void Run()
    {
        Result<std::unique_ptr<server::Server>> started = server::Server::Start(std::move(options));
        {
            const std::scoped_lock lock(mutex);
            if (started)
                up = *std::move(started);
            else
                failure = "The world in the game could not start: " + started.Message();
        }
        // What is added while these run is run too, before the start counts as settled.
        for (;;) {
            std::vector<std::function<void()>> now;
            {
                const std::scoped_lock lock(mutex);
                if (waiting.empty()) {
                    settled = true;
                    break;
                }
                now.swap(waiting);
            }
            for (const auto& then : now)
                then();
        }
        changed.notify_all();
    }

    /// Runs `then` once the server is up or has failed to start: at once if it has, or else on the starter's thread.
    void WhenSettled(std::function<void()> then)
    {
        {
            const std::scoped_lock lock(mutex);
            if (!settled) {
                waiting.push_back(std::move(then));
                return;
            }
        }
        then();
    }

    /// Waits for a start that has begun to settle; returns at once if none has.
    void AwaitSettled()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return settled || !woken; });
    }

    /// Once settled: the server, or null when it could not start.
    server::Server* Server()
    {
        const std::scoped_lock lock(mutex);
        return up.get();
    }
    std::string Failure()
    {
        const std::scoped_lock lock(mutex);
        return failure;
    }

    server::ServerOptions options;
    std::mutex mutex;
    std::condition_variable changed;
    bool woken = false;
    bool settled = false;
    std::unique_ptr<server::Server> up;
    std::string failure;
    std::vector<std::function<void()>> waiting;
};

namespace {

class InProcessTransport final : public wire::Transport {
public:
    explicit InProcessTransport(std::shared_ptr<EmbeddedWorld::Starting> starting) : starting(std::move(starting)) {}
    ~InProcessTransport() override { Close(); }

    void Open(Listener listener) override
    {
        // The start runs this while it lives, so the task holds no share of it: one held in its own waiting list,
        // by a world that is never woken, would keep it for ever.
        starting->WhenSettled([link = link, starting = starting.get(), listener = std::move(listener)] {
            server::Server* server = starting->Server();
            if (!server) {
                // Every request is answered at once, saying why, rather than left to time out.
                {
                    const std::scoped_lock lock(link->mutex);
                    if (link->closed)
                        return;
                    link->failure = starting->Failure();
                    link->onFrame = listener.onFrame;
                }
                if (listener.onConnected)
                    listener.onConnected();
                return;
            }
            auto connection = server->Connect("in-process", [onFrame = listener.onFrame](std::string frame) {
                if (onFrame)
                    onFrame(std::move(frame));
            });
            {
                const std::scoped_lock lock(link->mutex);
                if (!link->closed)
                    link->connection = std::exchange(connection, {});
            }
            if (connection)
                connection->Close();
            else if (listener.onConnected)
                listener.onConnected();
        });
    }

    void Send(std::string frame) override
    {
        std::shared_ptr<server::Connection> connection;
        std::string failure;
        std::function<void(std::string)> onFrame;
        {
            const std::scoped_lock lock(link->mutex);
            connection = link->connection;
            failure = link->failure;
            onFrame = link->onFrame;
        }
        if (connection) {
            connection->Receive(std::move(frame));
        } else if (!failure.empty() && onFrame) {
            if (const Result<wire::Request> request = wire::DecodeRequest(frame))
                onFrame(wire::Encode(
                    wire::Answer{.Id = request->Id,
                                 .Error = wire::Fault{.Code = wire::Errors::ConnectionFailed, .Message = failure}}));
        }
    }

    void Close() override
    {
        {
            const std::scoped_lock lock(link->mutex);
            link->closed = true;
        }
        // A connection being made now is made, and its callbacks have run, before this goes on.
        starting->AwaitSettled();
        std::shared_ptr<server::Connection> connection;
        {
            const std::scoped_lock lock(link->mutex);
            connection = std::exchange(link->connection, {});
        }
        if (connection)
            connection->Close();
    }

private:
    /// Shared with the callback that connects, which may outlive the transport when the world never starts.
    struct Link {
        bool IsClosed()
        {
            const std::scoped_lock lock(mutex);
            return closed;
        }

        std::mutex mutex;
        bool closed = false;
        std::shared_ptr<server::Connection> connection;
        /// Why the world could not start, and whom to answer with it.
        std::string failure;
        std::function<void(std::string)> onFrame;
    };

    std::shared_ptr<EmbeddedWorld::Starting> starting;
    std::shared_ptr<Link> link = std::make_shared<Link>();
};

/// The world's own files, read from its folder on the caller's thread: they are small, and the answer is there before
/// the next frame, as the driver needs it.
class InProcessFiles final : public WebFiles {
public:
    InProcessFiles(EmbeddedWorld& world, std::shared_ptr<EmbeddedWorld::Starting> starting,
                   std::shared_ptr<WebFiles> elsewhere, std::shared_ptr<Reachability> reachability)
        : world(world),
          starting(std::move(starting)),
          elsewhere(std::move(elsewhere)),
          reachability(std::move(reachability))
    {}

    std::shared_ptr<WebFetch> Get(const std::string& url) override
    {
        const std::string prefix = std::string(EmbeddedWorld::Address) + "/files/";
        if (!url.starts_with(prefix))
            return elsewhere->Get(url);
        auto fetch = std::make_shared<WebFetch>();
        if (!reachability->IsReachable()) {
            fetch->Finish(WebResult::ConnectionError, 0, {});
            return fetch;
        }
        world.Wake();
        starting->AwaitSettled();
        server::Server* server = starting->Server();
        if (!server) {
            fetch->Finish(WebResult::ConnectionError, 0, {});
            return fetch;
        }
        server::files::FileAnswer answer = server->ServeFile(std::string_view(url).substr(prefix.size()), {});
        if (answer.status == 200)
            fetch->Finish(WebResult::Success, answer.status, std::move(answer.body));
        else
            fetch->Finish(WebResult::ProtocolError, answer.status, {});
        return fetch;
    }

private:
    EmbeddedWorld& world;
    std::shared_ptr<EmbeddedWorld::Starting> starting;
    std::shared_ptr<WebFiles> elsewhere;
    std::shared_ptr<Reachability> reachability;
};

} // namespace

EmbeddedWorld::EmbeddedWorld(const std::filesystem::path& dataDir, const std::filesystem::path& worldFile)
{
    // At the game's own time from the start: a new world seeds its residents at once, and they would otherwise have
    // been playing since 1970.
    clock = std::make_shared<server::SetClock>((Time::UtcNow() - DateTime::UnixEpoch()).Ticks /
                                               (TimeSpan::TicksPerSecond / 1000));
    realClock = std::make_shared<server::SetClock>(-1);
    server::ServerOptions options{
        .database = "sqlite:" + (worldFile.empty() ? dataDir / "world.sqlite3" : worldFile).string(),
        .clock = clock,
        .log = FileLog(dataDir / "world.log"),
        .workers = 2,
        // A player's own world is small: the game's memory stays flat as it grows.
        .databaseCacheKiB = 128,
        // One reading connection beside the writer's: one player's reads are few and short, and each connection keeps
        // pages of its own.
        .databaseConnections = 1,
        // One player, who is told of nothing that another has acknowledged.
        .syncEachCommit = false,
        .realClock =
            [real = realClock] {
                const std::int64_t now = real->Now();
                return now < 0 ? std::chrono::steady_clock::now()
                               : std::chrono::steady_clock::time_point(std::chrono::milliseconds(now));
            },
        // No other instance opens a player's own world.
        .alone = true};
    if (const auto authored = Resources::FindFolder("services"))
        options.authored = *authored;
    options.pictures = Resources::FindFolder("events");
    options.publicUrl = std::string(Address);
    starting = std::make_shared<Starting>(std::move(options));
}

Result<std::unique_ptr<EmbeddedWorld>> EmbeddedWorld::Start(const std::filesystem::path& dataDir,
                                                            const std::filesystem::path& worldFile)
{
    std::unique_ptr<EmbeddedWorld> world(new EmbeddedWorld(dataDir, worldFile));
    world->starting->woken = true;
    world->starting->Run();
    if (!world->starting->Server())
        return Error{world->starting->Failure()};
    return world;
}

std::unique_ptr<EmbeddedWorld> EmbeddedWorld::StartWhenWoken(const std::filesystem::path& dataDir,
                                                             const std::filesystem::path& worldFile)
{
    return std::unique_ptr<EmbeddedWorld>(new EmbeddedWorld(dataDir, worldFile));
}

EmbeddedWorld::~EmbeddedWorld()
{
    if (starter.joinable())
        starter.join();
    if (server::Server* server = starting->Server())
        server->Stop();
}

void EmbeddedWorld::Wake()
{
    {
        const std::scoped_lock lock(starting->mutex);
        if (std::exchange(starting->woken, true))
            return;
    }
    starter = std::thread([starting = starting] {
        starting->Run();
        // The game plays on without the live features, which say that they cannot be reached.
        if (!starting->Server())
            PostFromAnyThread([failure = starting->Failure()] { Log::Error(failure); });
    });
}

std::unique_ptr<wire::Transport> EmbeddedWorld::Connect()
{
    return std::make_unique<InProcessTransport>(starting);
}

std::shared_ptr<WebFiles> EmbeddedWorld::Files(std::shared_ptr<WebFiles> elsewhere,
                                               std::shared_ptr<Reachability> reachability)
{
    return std::make_shared<InProcessFiles>(*this, starting, std::move(elsewhere), std::move(reachability));
}

void EmbeddedWorld::SetNow(std::int64_t milliseconds, double realSeconds)
{
    clock->Set(milliseconds);
    realClock->Set(static_cast<std::int64_t>(realSeconds * 1000));
}

} // namespace quorvel
