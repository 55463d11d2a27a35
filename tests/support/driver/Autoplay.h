#pragma once

#include "support/driver/Player.h"

namespace quorvel {

// A player who knows the answers, and otherwise acts like any other.

/// From any screen, wins the next `count` classic levels, answering whatever pops up. Stops at the Next button.
void PlayLevels(Player& player, int count);

/// Wins the level that is on screen, classic or daily. Returns as its last word is found.
void SolveLevel(Player& player);

} // namespace quorvel
