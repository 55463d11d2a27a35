#pragma once

#include "support/driver/Player.h"

namespace quorvel {

/// From the home screen, as one who has come that far and has seen every tutorial and offer on the way. Returns once
/// the level takes a swipe.
void EnterLevel(Player& player, int level);

} // namespace quorvel
