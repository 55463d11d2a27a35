#pragma once

#include <sys/types.h>

#include <atomic>
#include <string>
#include <vector>

namespace quorvel {

/// Runs a program, found on PATH, to its end; its exit status, or -1 when it could not start or did not exit.
/// `output` gets its standard output, `environment` goes before the test's own, and `started` hears its process id.
int RunProgram(std::vector<std::string> command, std::string* output = nullptr,
               const std::vector<std::string>& environment = {}, std::atomic<pid_t>* started = nullptr);

/// Without the line breaks and spaces at its end, as a program's one line of output.
std::string Trimmed(std::string text);

} // namespace quorvel
