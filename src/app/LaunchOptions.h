#pragma once

#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

// What the game and the driver read alike from their command lines and surroundings.

namespace quorvel {

/// "540x960", in pixels.
Result<Vec2> ParseScreenSize(std::string_view text);

/// quorvel in $XDG_DATA_HOME, or else in ~/.local/share.
Result<std::filesystem::path> DefaultDataDir();

} // namespace quorvel
