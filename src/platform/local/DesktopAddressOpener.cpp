/*
 * Starts the opener program as a separate process, with its streams on /dev/null and a session of
 * its own, and returns without waiting for it to end.
 */
#include "platform/local/DesktopAddressOpener.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace quorvel {

void DesktopAddressOpener::OpenWebAddress(const std::string& address)
{
    // The browser must neither print into the game's terminal nor end with the game's Ctrl-C.
    posix_spawn_file_actions_t silenced;
    posix_spawn_file_actions_init(&silenced);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&silenced, stream, "/dev/null", O_RDWR, 0);
    posix_spawnattr_t detached;
    posix_spawnattr_init(&detached);
    posix_spawnattr_setflags(&detached, POSIX_SPAWN_SETSID);

    // The argument array needs writable characters, so the constant address is copied.
    std::string argument = address;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &silenced, &detached, arguments, environ);
    posix_spawnattr_destroy(&detached);
    posix_spawn_file_actions_destroy(&silenced);

    // posix_spawnp returns its error instead of setting errno. After a successful start a detached
    // thread waits for the child, which would otherwise stay a zombie until the game ends.
    if (error)
        Log::Warning(fmt::format("Cannot open {} with {}: {}", address, program, std::strerror(error)));
    else
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

} // namespace quorvel
