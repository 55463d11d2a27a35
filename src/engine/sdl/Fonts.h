#pragma once

#include "engine/core/Result.h"
#include "engine/sdl/Typeface.h"

#include <filesystem>
#include <span>
#include <vector>

/// The system's fonts that the game is set in. They never change, so they outlive every engine.
namespace quorvel::Fonts {

enum class Face { Bold, Medium, Fallback, Emoji };

/// The file of each face, in the order of Face, from those folders and all below them.
Result<std::vector<std::filesystem::path>> Locate(std::span<const std::filesystem::path> folders);

/// Throws std::runtime_error, with one line for the player, when a font is not installed or cannot be read.
void Require();

const Typeface& Get(Face face);

} // namespace quorvel::Fonts
