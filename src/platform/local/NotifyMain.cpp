// quorvel-notify: what a notification's timer runs while the game may be closed. It shows the notification, waits for
// a click, and then starts the game with the notification's id. When a game is running on the data folder, the id
// goes to that game instead, which shows it, or opens it, itself.

#include "engine/storage/FolderLock.h"
#include "engine/storage/SaveFolder.h"
#include "platform/local/NotificationBus.h"
#include "platform/local/NotificationState.h"
#include "platform/local/NotifySocket.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>

namespace quorvel {
namespace {

/// How long a shown notification waits for its click; the service forgets most long before.
constexpr auto LongestWait = std::chrono::hours(24);

std::optional<DesktopNotificationState> ReadState(SaveFolder& folder)
{
    std::optional<DesktopNotificationState> state;
    folder.Read(DesktopNotificationState::FileName, [&](std::string_view bytes) {
        Result<DesktopNotificationState> read = FromJson<DesktopNotificationState>(bytes);
        if (read)
            state = *std::move(read);
        return bool(read);
    });
    return state;
}

std::filesystem::path Game()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("quorvel") : self.parent_path() / "quorvel";
}

void StartGame(const std::filesystem::path& dataDir, int id)
{
    const std::string program = Game().string();
    std::string dataOption = "--data-dir=" + dataDir.string();
    std::string openedOption = fmt::format("--opened-by-notification={}", id);
    char* const arguments[] = {const_cast<char*>(program.c_str()), dataOption.data(), openedOption.data(), nullptr};
    posix_spawnattr_t detached;
    posix_spawnattr_init(&detached);
    posix_spawnattr_setflags(&detached, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    if (const int error = posix_spawn(&child, program.c_str(), nullptr, &detached, arguments, environ))
        std::fprintf(stderr, "quorvel-notify: cannot start %s: %s\n", program.c_str(), std::strerror(error));
    posix_spawnattr_destroy(&detached);
}

/// Shows it and keeps its service id for the game; nothing when it is no longer planned or cannot be shown.
std::optional<std::uint32_t> ShowPlanned(const std::filesystem::path& dataDir, int id, NotificationBus& bus)
{
    // While the lock is held no game starts on the folder, so the file is this program's alone.
    const FolderLock lock(dataDir);
    SaveFolder folder(dataDir);
    std::optional<DesktopNotificationState> state = ReadState(folder);
    if (!state)
        return std::nullopt;
    const auto found = std::ranges::find(state->Planned, id, &PlannedDesktopNotification::Id);
    if (found == state->Planned.end())
        return std::nullopt;
    std::string why;
    const std::optional<std::uint32_t> serverId = bus.Show(found->Title, found->Text, why);
    if (!serverId) {
        std::fprintf(stderr, "quorvel-notify: the notification service refused [%d]: %s\n", id, why.c_str());
        return std::nullopt;
    }
    state->Planned.erase(found);
    state->Shown.push_back({.Id = id, .ServerId = *serverId});
    if (const Status written = folder.Commit({{DesktopNotificationState::FileName, ToJson(*state)}}); !written)
        std::fprintf(stderr, "quorvel-notify: %s\n", written.Message().c_str());
    return serverId;
}

int Notify(const std::filesystem::path& dataDir, int id)
{
    if (NotifySocket::Send(dataDir, {NotifySocket::Message::Kind::Due, id}))
        return 0;
    std::string why;
    std::unique_ptr<NotificationBus> bus = NotificationBus::Connect(std::nullopt, why);
    if (!bus) {
        std::fprintf(stderr, "quorvel-notify: %s; [%d] is skipped\n", why.c_str(), id);
        return 0;
    }
    std::optional<std::uint32_t> serverId;
    try {
        serverId = ShowPlanned(dataDir, id, *bus);
    } catch (const std::runtime_error&) {
        // A game has just taken the folder: it shows what is due itself.
        NotifySocket::Send(dataDir, {NotifySocket::Message::Kind::Due, id});
        return 0;
    }
    if (!serverId)
        return 0;
    const auto until = std::chrono::steady_clock::now() + LongestWait;
    while (std::chrono::steady_clock::now() < until) {
        for (const NotificationBus::Signal& signal : bus->TakeSignals()) {
            if (signal.serverId != *serverId)
                continue;
            if (signal.kind == NotificationBus::Signal::Kind::Closed)
                return 0;
            if (!NotifySocket::Send(dataDir, {NotifySocket::Message::Kind::Open, id}))
                StartGame(dataDir, id);
            bus->Close(*serverId);
            return 0;
        }
        bus->Wait(60'000'000);
    }
    return 0;
}

} // namespace
} // namespace quorvel

int main(int argc, char** argv)
{
    CLI::App command("Shows one planned notification of the game, and opens the game when it is clicked.",
                     "quorvel-notify");
    std::string dataDir;
    int id = 0;
    command.add_option("--data-dir", dataDir, "The game's data folder")->required()->type_name("DIR");
    command.add_option("id", id, "The notification's id")->required()->check(CLI::PositiveNumber);
    try {
        command.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return command.exit(error);
    }
    try {
        return quorvel::Notify(std::filesystem::absolute(dataDir), id);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvel-notify: %s\n", error.what());
        return 1;
    }
}
