/*
 * Plans notifications as timers of the user's systemd, with one unit name for each id. Start and
 * Stop only queue a command line; a worker thread runs the queue in order, so the caller does not
 * wait for systemd, and a Stop queued after a Start also runs after it. The mutex guards the queue
 * and the flags, and one condition variable wakes both the worker and Flush. Names are derived
 * from the data folder and the id, so a later run can stop what an earlier one started.
 */
#include "platform/local/NotificationTimers.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace quorvel {
namespace {

constexpr std::string_view Prefix = "quorvel-notify-";
/// A unit name's limit, less the longest suffix it takes (".service").
constexpr std::size_t LongestName = 255 - 8;

// FNV-1a gives the same number in every run, which std::hash does not promise and a unit's name
// needs.
std::uint64_t Fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

/// Waits for it; a program that cannot start or that fails is logged.
void Run(const std::vector<std::string>& command)
{
    posix_spawn_file_actions_t silenced;
    posix_spawn_file_actions_init(&silenced);
    posix_spawn_file_actions_addopen(&silenced, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&silenced, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, command.front().c_str(), &silenced, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&silenced);
    if (error) {
        Log::Warning(fmt::format("Notifications: cannot run {}: {}", command.front(), std::strerror(error)));
        return;
    }
    int status = 0;
    // Waiting keeps the commands strictly one after the other and reaps the child.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Log::Warning(fmt::format("Notifications: {} failed ({})", fmt::join(command, " "), status));
}

} // namespace

// The thread starts at once and uses the mutex, the queue and the flags, so the class must declare
// these before the worker.
NotificationTimers::NotificationTimers(Programs programs, std::filesystem::path dataDir)
    : programs(std::move(programs)), dataDir(std::move(dataDir)), worker([this] { Work(); })
{}

// Commands still queued are run before the join returns, since Work leaves only once the queue is
// empty.
NotificationTimers::~NotificationTimers()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void NotificationTimers::Start(int id, DateTime fireTime)
{
    const std::string unit = UnitName(dataDir, id);
    // With --collect, systemd unloads the unit even after a failure, which frees its name. What
    // follows "--" is the command that the timer runs.
    Queue({programs.systemdRun, "--user", "--quiet", "--collect", "--unit=" + unit,
           "--on-calendar=" + OnCalendar(fireTime), "--timer-property=AccuracySec=1s", "--", programs.notifier.string(),
           "--data-dir", dataDir.string(), std::to_string(id)});
}

void NotificationTimers::Stop(int id)
{
    // Only the timer is stopped; a notifier that it has already started runs on.
    Queue({programs.systemctl, "--user", "--quiet", "stop", UnitName(dataDir, id) + ".timer"});
}

void NotificationTimers::Flush()
{
    std::unique_lock lock(mutex);
    // A command being run has already left the queue, so an empty queue alone would not mean that
    // all is done.
    changed.wait(lock, [this] { return queued.empty() && !running; });
}

void NotificationTimers::Queue(std::vector<std::string> command)
{
    {
        std::lock_guard lock(mutex);
        queued.push_back(std::move(command));
    }
    changed.notify_all();
}

void NotificationTimers::Work()
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !queued.empty(); });
        if (queued.empty())
            return;
        std::vector<std::string> command = std::move(queued.front());
        queued.pop_front();
        running = true;
        // Unlocked while the program runs, so that Start and Stop can go on queueing.
        lock.unlock();
        Run(command);
        lock.lock();
        running = false;
        changed.notify_all();
    }
}

// Escapes a path as systemd does: "/home/a b/" becomes "home-a\x20b". A hyphen in the path turns
// into "\x2d", which keeps it apart from a separator.
std::string NotificationTimers::EscapePath(const std::filesystem::path& path)
{
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.ends_with('/'))
        text.pop_back();
    if (text == "/")
        return "-";
    while (text.starts_with('/'))
        text.erase(0, 1);
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        if (c == '/')
            escaped += '-';
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_' ||
                 (c == '.' && i > 0))
            escaped += static_cast<char>(c);
        else
            escaped += fmt::format("\\x{:02x}", c);
    }
    return escaped;
}

std::string NotificationTimers::UnitName(const std::filesystem::path& dataDir, int id)
{
    std::string name = fmt::format("{}{}-{}", Prefix, EscapePath(dataDir), id);
    // Past 247 characters, 16 hexadecimal digits of hash stand in for the path, while the id stays
    // readable.
    if (name.size() > LongestName)
        name = fmt::format("{}{:016x}-{}", Prefix, Fnv1a(dataDir.lexically_normal().string()), id);
    return name;
}

std::string NotificationTimers::OnCalendar(DateTime fireTime)
{
    // Without a time zone, systemd reads this on the local clock.
    return fireTime.ToString("yyyy-MM-dd HH:mm:ss");
}

} // namespace quorvel
