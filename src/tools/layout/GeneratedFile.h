#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace quorvel {

/// Writes a tool's output, making its folder. A failure leaves the old file as it was. Unlike a save, it gets no
/// backup, which would be shipped with it.
Status WriteGeneratedFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace quorvel
