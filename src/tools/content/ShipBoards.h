#pragma once

#include "tools/content/ContentFolders.h"

namespace quorvel {

/// Lays out every level of every list, and writes the board files and the lists that the game reads. The first
/// level that breaks a rule throws, naming its line.
void ShipBoards(const ContentFolders& folders);

} // namespace quorvel
