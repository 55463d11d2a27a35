/*
 * Turns the command line into the options of one app run and hands them to RunScript with the
 * script's stream, standard output and the pace of the saves. The parser writes some values
 * straight into the options and others into locals, so the code that converts those locals must
 * stay below the parse. The options may point into the scratch folder and do point at the disk, so
 * both are locals of main that outlive the run. A std::exception ends as its message on standard
 * error and exit code 1.
 */
#include "platform/local/DesktopNotifications.h"
#include "support/FaultyDisk.h"
#include "support/TempFolder.h"
#include "support/driver/Script.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

using namespace quorvel;

int main(int argc, char** argv)
try {
    // As the game does, with its ads.
    AppOptions options{.houseAds = true};
    std::string scriptFile;
    std::string now = "2027-01-05 10:00";
    std::pair size{540, 960};
    std::uint64_t seed = 1;
    int syncMilliseconds = 0;

    CLI::App command("Plays Quorvel Ravud from a script, with no window and on a virtual clock.", "quorvel-drive");
    command.add_option("--data-dir", options.engine.dataDir, "Where the saves are; by default a temporary folder");
    command.add_option("--seed", seed, "The seed of all chance")->capture_default_str();
    command.add_option("--now", now, "The moment of the launch")->capture_default_str();
    // "720x1280" splits at the x into 720 and 1280, and the range check applies to each number.
    command.add_option("--size", size, "The screen in pixels, as WxH")->delimiter('x')->check(CLI::Range(16, 8192));
    command.add_flag("--offline", options.offline, "Every outside service is unreachable");
    command.add_option("--server", options.server,
                       "The quorvel-server to play on; by default the world in the process");
    std::optional<std::string> caFile;
    command.add_option("--ca-file", caFile, "A certificate authority to trust for --server beyond the system's")
        ->check(CLI::ExistingFile);
    command.add_flag("--verbose", options.engine.verbose, "Print the game's log");
    command.add_option("--without", options.withoutFeatures, "Leave out a feature, such as engagement");
    command
        .add_option("--sync-time", syncMilliseconds, "Each sync of a save takes this long, in ms, as on a busy disk")
        ->check(CLI::Range(0, 60'000));
    command.add_option("SCRIPT", scriptFile, "The script, or - for standard input")->required();
    // Prints the error's own text and a line break, in place of the parser's default failure
    // message.
    command.failure_message([](const CLI::App*, const CLI::Error& error) { return error.what() + std::string("\n"); });
    CLI11_PARSE(command, argc, argv);

    if (caFile)
        options.caFile = *caFile;
    const TempFolder scratch;
    if (options.engine.dataDir.empty())
        options.engine.dataDir = scratch.Path();
    options.engine.seed = seed;
    // The desktop's notifications as the game has them, asking for permission, but never on the desktop's own bus and
    // with no timers: a run plans, and shows nothing.
    options.notifications = [dataDir = std::filesystem::absolute(options.engine.dataDir)] {
        // The folder is captured as an absolute path when the lambda is made, after the default
        // folder has been filled in, so a later change of working directory does not move it.
        return std::make_shared<DesktopNotifications>(
            DesktopNotifications::Options{.dataDir = dataDir, .withoutBus = true});
    };
    FaultyDisk disk;
    disk.SetSyncDelay(std::chrono::milliseconds(syncMilliseconds));
    options.engine.disk = &disk;
    options.engine.screenSize = {static_cast<float>(size.first), static_cast<float>(size.second)};
    options.engine.virtualNow = DateTime::Parse(now);
    if (!options.engine.virtualNow)
        throw std::runtime_error("--now takes a moment such as \"2027-01-05 10:00\".");

    // For "-" the state of this stream is ignored, since standard input is read instead.
    std::ifstream file(scriptFile);
    if (scriptFile != "-" && !file)
        throw std::runtime_error("Cannot read " + scriptFile + ".");
    // A disk made slow is not waited for: the frames go on while it writes, at a display's pace, as in the game.
    const auto writing = syncMilliseconds == 0 ? Device::Writing::Awaited : Device::Writing::BehindInRealTime;
    // Any delay above zero, even 1 ms, has already chosen the real-time pace here. A failed run
    // comes back as a status and is rethrown, so that it leaves by the same handler as the errors
    // above.
    if (const Status run = RunScript(options, scriptFile == "-" ? std::cin : file, std::cout, writing); !run)
        throw std::runtime_error(run.Message());
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
