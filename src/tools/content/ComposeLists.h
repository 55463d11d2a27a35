#pragma once

#include "tools/content/ContentFolders.h"

#include <cstdint>

namespace quorvel {

/// Writes the classic list, the other level sets and the daily list anew. The levels numbered below `keptBelow` that
/// keep every rule stay as they are, with whatever was corrected in them, and so do the daily puzzles that do, so
/// that players in the middle of one keep their words; all others are composed anew.
void ComposeLists(const ContentFolders& folders, std::uint64_t seed, int keptBelow);

} // namespace quorvel
