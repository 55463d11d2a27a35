#pragma once

#include "engine/core/Result.h"

#include <string_view>

namespace quorvel {

/// Puts `text` on the desktop's clipboard. Needs the window's video system; without it, an error.
Status SetSystemClipboard(std::string_view text);

} // namespace quorvel
