#pragma once

#include "tools/content/ContentFolders.h"

namespace quorvel {

/// Writes "meanings.sqlite" for every word that a wheel could spell. An answer without a meaning throws, naming
/// its line.
void ShipMeanings(const ContentFolders& folders);

} // namespace quorvel
