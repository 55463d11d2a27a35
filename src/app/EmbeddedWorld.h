#pragma once

#include "engine/core/Result.h"
#include "platform/Reachability.h"
#include "platform/WebFiles.h"
#include "wire/Transport.h"

#include <filesystem>
#include <memory>
#include <thread>

namespace quorvel {

namespace server {
class Server;
class SetClock;
} // namespace server

/// quorvel-server in the game's own process, for a player with no server named: the same operations on a SQLite
/// file in the data folder, on threads of its own that never touch the engine.
class EmbeddedWorld {
public:
    /// Opens or makes "world.sqlite3" in `dataDir`, or `worldFile` when given; its log is "world.log" in `dataDir`.
    static Result<std::unique_ptr<EmbeddedWorld>> Start(const std::filesystem::path& dataDir,
                                                        const std::filesystem::path& worldFile = {});
    /// The same world, which opens its file on a thread of its own once Wake is first called: a game that never asks
    /// the world anything (one with no network) never starts it, and the first frame never waits for it. Until it is
    /// up, its transports are connecting; one that cannot start disconnects them, saying why.
    static std::unique_ptr<EmbeddedWorld> StartWhenWoken(const std::filesystem::path& dataDir,
                                                         const std::filesystem::path& worldFile = {});
    /// Stops the server's threads: close every transport first.
    ~EmbeddedWorld();
    EmbeddedWorld(const EmbeddedWorld&) = delete;
    EmbeddedWorld& operator=(const EmbeddedWorld&) = delete;

    /// A client of the world, through the same bytes as over a socket.
    std::unique_ptr<wire::Transport> Connect();

    /// The address that the world's files are named by. Nothing listens there: Files answers it in the process.
    static constexpr std::string_view Address = "http://world.invalid";
    /// The world's files at Address, answered by the world itself without a socket; any other address is left to
    /// `elsewhere`. Without a network, as `reachability` tells it, it answers as the backend does: not at all. It must
    /// go before the world does.
    std::shared_ptr<WebFiles> Files(std::shared_ptr<WebFiles> elsewhere, std::shared_ptr<Reachability> reachability);

    /// The world's calendar follows the game's: on a virtual clock, the driver's. So does the real time that its limits
    /// on attempts and requests count, once it is first set here (until then, the steady clock's): the driver's player,
    /// who plays far faster than the wall clock, then meets them at a player's pace, as a seeded run must to repeat.
    void SetNow(std::int64_t milliseconds, double realSeconds);
    /// Starts the world, if it is not started yet, and returns at once. Called on the main thread.
    void Wake();

    struct Starting;

private:
    EmbeddedWorld(const std::filesystem::path& dataDir, const std::filesystem::path& worldFile);

    std::shared_ptr<server::SetClock> clock;
    /// The game's real time in milliseconds, or below zero until it is first set.
    std::shared_ptr<server::SetClock> realClock;
    std::shared_ptr<Starting> starting;
    std::thread starter;
};

} // namespace quorvel
