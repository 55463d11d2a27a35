#pragma once

#include "app/EmbeddedWorld.h"
#include "engine/Engine.h"
#include "platform/AddressOpener.h"
#include "platform/Clipboard.h"
#include "platform/Notifications.h"
#include "platform/ShareSheet.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace quorvel {

struct AppOptions {
    EngineOptions engine;
    /// Every outside service is unreachable.
    bool offline = false;
    /// The address of a quorvel-server; with none, the game runs the world in its own process.
    std::optional<std::string> server;
    /// Certificate authorities to trust for `server` beyond the system's, such as the operator's own.
    std::optional<std::filesystem::path> caFile;
    /// The default opens nothing.
    std::shared_ptr<AddressOpener> addressOpener = std::make_shared<AddressOpener>();
    /// The default copies nowhere.
    std::shared_ptr<Clipboard> clipboard = std::make_shared<Clipboard>();
    /// The default shares nothing.
    std::shared_ptr<ShareSheet> shareSheet = std::make_shared<ShareSheet>();
    /// Made at each launch, since it keeps what it read of the data folder. The default has no notification service.
    std::function<std::shared_ptr<Notifications>()> notifications = [] { return std::make_shared<Notifications>(); };
    /// The window's pixels per inch, across and down; with none, the game does not know how large its screen is.
    std::optional<Vec2> displayDpi;
    /// Names of features to leave out, to show that the game plays whole without them.
    std::set<std::string> withoutFeatures;
    /// The file of the world in the process; by default "world.sqlite3" in the data folder. Two data folders that
    /// name one file are two devices of one world.
    std::filesystem::path worldFile;
    /// The house ads, which the game and the driver show. Without them no ad ever loads: a test of another feature
    /// meets none.
    bool houseAds = false;
};

/// The whole game on one engine, with no window. Its first scene is built in the first frame.
class App {
public:
    static constexpr auto Title = "Quorvel Ravud";

    /// Throws std::runtime_error, with one line for the player, when the game cannot start.
    explicit App(const AppOptions& options);
    /// Closes the backend and stops the world in the process before the engine goes.
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Engine& GetEngine() { return engine; }

private:
    void BindBackend(const AppOptions& options);

    Engine engine;
    std::unique_ptr<EmbeddedWorld> world;
};

} // namespace quorvel
