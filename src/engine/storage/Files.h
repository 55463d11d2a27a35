#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvel {

/// All the bytes of a regular file.
Result<std::string> ReadFile(const std::filesystem::path& file);

/// Whether a name, put after a folder's path, stays inside that folder: relative, with no empty, "." or ".." step.
bool StaysInsideFolder(std::string_view name);

} // namespace quorvel
