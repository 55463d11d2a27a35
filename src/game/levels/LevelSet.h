#pragma once

// A new player's first hundred levels come from one of eight sets, which the remote configuration chooses between.

namespace quorvel {

/// 0, the default set, unless another one that exists is stored.
int StoredLevelSet();

/// Stores the set that the remote configuration names, whether or not it exists, and reports it to the analytics.
void TakeRemoteLevelSet();

} // namespace quorvel
