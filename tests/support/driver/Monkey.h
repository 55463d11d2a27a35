#pragma once

#include "engine/core/Random.h"
#include "support/driver/Player.h"

namespace quorvel {

/// Taps, swipes, drags and presses the back key at random, without waiting for any animation. When it quits the game
/// it launches it again.
void RunMonkey(Player& player, RandomGenerator& chance, float seconds);

} // namespace quorvel
