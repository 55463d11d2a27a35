#pragma once

#include "engine/graphics/Bitmap.h"

#include <filesystem>
#include <span>

namespace quorvel {

/// The folder for pictures that are meant to be looked at: views/ in the build folder.
std::filesystem::path ViewsFolder();

/// The pictures side by side, each shrunk to `height`, `columns` to a row.
Bitmap ContactSheet(std::span<const Bitmap> pictures, int height, int columns);

} // namespace quorvel
