#pragma once

#include "engine/core/Result.h"
#include "engine/graphics/Sprite.h"

#include <filesystem>

namespace quorvel {

/// Draws the scene as a window would, with no window.
Bitmap TakeScreenshot();

Status SavePng(const Bitmap& bitmap, const std::filesystem::path& file);

} // namespace quorvel
