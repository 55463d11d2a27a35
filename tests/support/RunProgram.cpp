/*
 * Spawns a program with its standard output sent to a temporary file, waits for it, and reads the
 * file back.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quorvel {

int RunProgram(std::vector<std::string> command, std::string* output, const std::vector<std::string>& environment,
               std::atomic<pid_t>* started)
{
    // The process id keeps test processes that run side by side out of each other's file.
    const std::filesystem::path out = std::filesystem::temp_directory_path() / ("out-" + std::to_string(getpid()));
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // A file takes output of any length while the parent waits; a pipe that nobody reads would
    // fill up and block the child.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    // The given variables come first because a lookup usually takes the first match, so they win
    // over inherited ones of the same name.
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::vector<char*> env;
    for (std::string& variable : variables)
        env.push_back(variable.data());
    env.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &files, nullptr, arguments.data(), env.data());
    posix_spawn_file_actions_destroy(&files);
    if (error != 0)
        return -1;
    // Told before the wait, so that another thread can signal the child while this one is blocked.
    if (started)
        *started = child;
    int status = 0;
    waitpid(child, &status, 0);
    if (output) {
        std::ifstream in(out);
        *output = std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(out);
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace quorvel
