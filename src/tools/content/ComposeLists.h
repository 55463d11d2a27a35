#pragma once

#include "tools/content/ContentFolders.h"

#include <cstdint>

namespace quorvel {

/// Writes the classic list, the other level sets and the daily list anew, over whatever was corrected in them.
void ComposeLists(const ContentFolders& folders, std::uint64_t seed);

} // namespace quorvel
