#include "app/App.h"
#include "app/Features.h"
#include "app/LaunchOptions.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/Window.h"
#include "platform/Version.h"
#include "platform/local/DesktopAddressOpener.h"
#include "platform/local/DesktopClipboard.h"
#include "platform/local/DesktopNotifications.h"
#include "platform/local/DesktopShareSheet.h"
#include "platform/local/SocketTransport.h"
#include "platform/local/TlsClient.h"
#include "theme/Sprites.h"
#include "ui/screens/startup/UILoadingEntrance.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorvel {
namespace {

constexpr int CannotStart = 1;
constexpr int BadUsage = 2;

struct Arguments {
    std::optional<std::string> dataDir;
    std::optional<std::string> size;
    bool offline = false;
    std::optional<std::string> server;
    std::optional<std::string> caFile;
    bool verbose = false;
    int openedByNotification = -1;
    std::vector<std::string> without;
};

void Describe(CLI::App& commandLine, Arguments& arguments)
{
    commandLine.set_version_flag("--version", fmt::format("{} {}", App::Title, ApplicationVersion()));
    commandLine.add_option("--data-dir", arguments.dataDir, "Where the saves and the log are kept")->type_name("DIR");
    commandLine.add_option("--size", arguments.size, "The size of the window, in pixels")->type_name("WxH");
    commandLine.add_flag("--offline", arguments.offline, "Play as if there were no network");
    commandLine
        .add_option("--server", arguments.server,
                    "The quorvel-server to play on, such as http://host:8040; without it the game keeps its own world")
        ->type_name("URL")
        ->check([](const std::string& url) {
            const Result<SocketAddress> address = SocketAddress::Parse(url);
            return address ? std::string() : address.Message();
        });
    commandLine
        .add_option("--ca-file", arguments.caFile,
                    "A certificate authority to trust for --server beyond the system's, such as the server's own")
        ->type_name("FILE")
        ->check([](const std::string& file) {
            boost::system::error_code error;
            ClientTlsContext(std::filesystem::path(file), &error);
            return error ? fmt::format("{} holds no certificate that can be read: {}", file, error.message())
                         : std::string();
        });
    commandLine.add_flag("--verbose", arguments.verbose, "Print the log to the terminal too");
    // Given by the program that shows a notification while the game is closed, when the player clicks it.
    commandLine.add_option("--opened-by-notification", arguments.openedByNotification)
        ->group("")
        ->check(CLI::PositiveNumber);
    // For scripts/bench, which weighs what each feature costs a launch.
    std::vector<std::string> features;
    for (const Feature& feature : Features())
        features.emplace_back(feature.name);
    commandLine.add_option("--without", arguments.without)->group("")->check(CLI::IsMember(features));
}

/// The first frame waits for the start-up screen's backdrop, the largest picture on it: it is rasterised beside the
/// work of opening the window and building the app.
void PrepareFirstBackdrop(Vec2 windowSize)
{
    const Sprite backdrop = UILoadingEntrance::Backdrop();
    const Vec2 size = backdrop.Size();
    if (size.x > 0 && size.y > 0)
        Renderer::PrepareEarly(backdrop, size * std::max(windowSize.x / size.x, windowSize.y / size.y));
}

void Play(const Arguments& arguments)
{
    const auto size = arguments.size ? std::optional(*ParseScreenSize(*arguments.size)) : std::nullopt;
    // A window of the size asked for is as large as the screen that it shows.
    if (size)
        PrepareFirstBackdrop(*size);
    const auto dataDir = arguments.dataDir ? std::filesystem::path(*arguments.dataDir) : *DefaultDataDir();

    // Beside this program, so that a timer starts the same build of it.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    std::optional<NotificationTimers::Programs> timers;
    if (!error && DesktopNotifications::HasUserServiceManager())
        timers = NotificationTimers::Programs{.notifier = self.parent_path() / "quorvel-notify"};
    const DesktopNotifications::Options notifications{
        .dataDir = std::filesystem::absolute(dataDir), .timers = timers, .openedBy = arguments.openedByNotification};

    Window window({.title = App::Title, .size = size});
    if (!size)
        PrepareFirstBackdrop(window.Size());
    App app({.engine = {.dataDir = dataDir, .screenSize = window.Size(), .verbose = arguments.verbose},
             .offline = arguments.offline,
             .server = arguments.server,
             .caFile = arguments.caFile ? std::optional(std::filesystem::path(*arguments.caFile)) : std::nullopt,
             .addressOpener = std::make_shared<DesktopAddressOpener>(),
             .clipboard = std::make_shared<DesktopClipboard>(),
             .shareSheet = std::make_shared<DesktopShareSheet>(),
             .notifications = [notifications] { return std::make_shared<DesktopNotifications>(notifications); },
             .displayDpi = window.Dpi(),
             .withoutFeatures = {arguments.without.begin(), arguments.without.end()},
             .houseAds = true});
    window.SetIcon(theme::Art::ProgramIcon());
    window.Run(app.GetEngine());
}

int RunProgram(int argc, char** argv)
{
    CLI::App commandLine("A word puzzle: join the letters, fill the board.", "quorvel");
    Arguments arguments;
    Describe(commandLine, arguments);
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::Success& helpOrVersion) {
        return commandLine.exit(helpOrVersion);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "quorvel: %s (see --help)\n", error.what());
        return BadUsage;
    }
    Play(arguments);
    return 0;
}

} // namespace
} // namespace quorvel

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // The game's threads (sound, the writer of saves, the world's workers, the rasterisers) allocate little. An arena
    // for each kept megabytes that nobody reused; two arenas are enough for them.
    mallopt(M_ARENA_MAX, 2);
    // Pictures, rasters and the frame are large, and some only pass through (a decoded picture on its way to a raster).
    // Each of them gets pages of its own, which go back when it is freed: raised by the first ones freed, as it would
    // be by default, the threshold would leave later ones in the heap, resident for good.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
    // Before anything opens a database: SQLite's connections (the world's writer, its reader and its checkpointer,
    // the meanings') take pages for their caches as they read them, rather than twenty at their first read each. The
    // checkpointer reads almost none, and the reader far fewer.
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    try {
        return quorvel::RunProgram(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvel: %s\n", error.what());
        return quorvel::CannotStart;
    }
}
