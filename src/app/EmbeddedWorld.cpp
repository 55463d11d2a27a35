#include "app/EmbeddedWorld.h"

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

} // namespace

Result<std::unique_ptr<EmbeddedWorld>> EmbeddedWorld::Start(const std::filesystem::path& dataDir,
                                                            const std::filesystem::path& worldFile)
{
    std::unique_ptr<EmbeddedWorld> world(new EmbeddedWorld());
    world->clock = std::make_shared<server::SetClock>();
    server::ServerOptions options{.database =
                                      "sqlite:" + (worldFile.empty() ? dataDir / "world.sqlite3" : worldFile).string(),
                                  .clock = world->clock,
                                  .log = FileLog(dataDir / "world.log"),
                                  .workers = 2,
                                  // A player's own world is small: the game's memory stays flat as it grows.
                                  .databaseCacheKiB = 256};
    if (const auto authored = Resources::FindFolder("services"))
        options.authored = *authored;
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

void EmbeddedWorld::SetNow(std::int64_t milliseconds)
{
    clock->Set(milliseconds);
}

} // namespace quorvel
