#pragma once

#include "engine/core/Result.h"
#include "game/levels/Chapter.h"
#include "game/levels/WordLevelData.h"

namespace quorvel {

/// The best checked board that fits the screen, in which every word but the challenge word is connected; or what is
/// wrong with the level. The same level always gives the same board.
Result<Level> LayOutBoard(WordLevelData level);

} // namespace quorvel
