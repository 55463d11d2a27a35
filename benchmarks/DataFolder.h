#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace quorvel {

/// A data folder of this process's own, so that benchmarks run side by side do not lock each other out.
inline std::filesystem::path BenchmarkDataFolder(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("quorvel-" + name + "-benchmark-" + std::to_string(getpid()));
}

} // namespace quorvel
