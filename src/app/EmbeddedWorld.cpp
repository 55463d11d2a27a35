#include "app/EmbeddedWorld.h"

#include "engine/core/Time.h"
#include "engine/storage/Resources.h"
#include "server/Server.h"

#include <fstream>
#include <mutex>

namespace quorvel {
namespace {

/// The world's lines, from any of its threads, in a file of their own: the game's log is the main thread's alone.
server::ServerLog FileLog(const std::filesystem::path& file)
{
    auto out = std::make_shared<std::ofstream>(file, std::ios::app);
    auto mutex = std::make_shared<std::mutex>();
    return server::ServerLog([out, mutex](std::string_view line) {
        const std::scoped_lock lock(*mutex);
        *out << line << '\n' << std::flush;
    });
}

class InProcessTransport final : public wire::Transport {
public:
    explicit InProcessTransport(server::Server& server) : server(server) {}
    ~InProcessTransport() override { Close(); }

    void Open(Listener listener) override
    {
        connection = server.Connect("in-process", [onFrame = listener.onFrame](std::string frame) {
            if (onFrame)
                onFrame(std::move(frame));
        });
        if (listener.onConnected)
            listener.onConnected();
    }

    void Send(std::string frame) override
    {
        if (connection)
            connection->Receive(std::move(frame));
    }

    void Close() override
    {
        if (connection)
            connection->Close();
    }

private:
    server::Server& server;
    std::shared_ptr<server::Connection> connection;
};

/// The world's own files, read from its folder on the caller's thread: they are small, and the answer is there before
/// the next frame, as the driver needs it.
class InProcessFiles final : public WebFiles {
public:
    InProcessFiles(server::Server& server, std::shared_ptr<WebFiles> elsewhere,
                   std::shared_ptr<Reachability> reachability)
        : server(server), elsewhere(std::move(elsewhere)), reachability(std::move(reachability))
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
        server::files::FileAnswer answer = server.ServeFile(std::string_view(url).substr(prefix.size()), {});
        if (answer.status == 200)
            fetch->Finish(WebResult::Success, answer.status, std::move(answer.body));
        else
            fetch->Finish(WebResult::ProtocolError, answer.status, {});
        return fetch;
    }

private:
    server::Server& server;
    std::shared_ptr<WebFiles> elsewhere;
    std::shared_ptr<Reachability> reachability;
};

} // namespace

Result<std::unique_ptr<EmbeddedWorld>> EmbeddedWorld::Start(const std::filesystem::path& dataDir,
                                                            const std::filesystem::path& worldFile)
{
    std::unique_ptr<EmbeddedWorld> world(new EmbeddedWorld());
    // At the game's own time from the start: a new world seeds its residents at once, and they would otherwise have
    // been playing since 1970.
    world->clock = std::make_shared<server::SetClock>((Time::UtcNow() - DateTime::UnixEpoch()).Ticks /
                                                      (TimeSpan::TicksPerSecond / 1000));
    server::ServerOptions options{.database =
                                      "sqlite:" + (worldFile.empty() ? dataDir / "world.sqlite3" : worldFile).string(),
                                  .clock = world->clock,
                                  .log = FileLog(dataDir / "world.log"),
                                  .workers = 2,
                                  // A player's own world is small: the game's memory stays flat as it grows.
                                  .databaseCacheKiB = 256,
                                  // One player, who is told of nothing that another has acknowledged.
                                  .syncEachCommit = false};
    if (const auto authored = Resources::FindFolder("services"))
        options.authored = *authored;
    options.pictures = Resources::FindFolder("events");
    options.publicUrl = std::string(Address);
    Result<std::unique_ptr<server::Server>> started = server::Server::Start(std::move(options));
    if (!started)
        return Error{"The world in the game could not start: " + started.Message()};
    world->server = *std::move(started);
    return world;
}

EmbeddedWorld::~EmbeddedWorld()
{
    if (server)
        server->Stop();
}

std::unique_ptr<wire::Transport> EmbeddedWorld::Connect()
{
    return std::make_unique<InProcessTransport>(*server);
}

std::shared_ptr<WebFiles> EmbeddedWorld::Files(std::shared_ptr<WebFiles> elsewhere,
                                               std::shared_ptr<Reachability> reachability)
{
    return std::make_shared<InProcessFiles>(*server, std::move(elsewhere), std::move(reachability));
}

void EmbeddedWorld::SetNow(std::int64_t milliseconds)
{
    clock->Set(milliseconds);
}

} // namespace quorvel
