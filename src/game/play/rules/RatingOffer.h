#pragma once

#include "engine/core/DateTime.h"

namespace quorvel {

/// The offer first comes after level 20, then once a week at most until the player has rated. An answer of true
/// counts as the offer of that day.
bool IsShowRatingPopup(int highestLevel, DateTime today);

/// Queues the popup, unless the player has rated.
void SetupRatingPopup();

} // namespace quorvel
