#pragma once

#include "events/race/WordRaceData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// The two simulated racers of every race. A bot wins a level at its due time, then draws the delay to the next from
/// its stage's table; the delay grows when it runs ahead of the player or nears the goal.
namespace quorvel::WordRaceBots {

/// At most this many levels a bot catches up in one refresh.
inline constexpr int MaxLevelUpsPerCall = 1000;

/// A candidate delay in seconds of bot 1 (`firstBot`) or bot 2 at a stage.
using DrawDuration = std::function<int(bool firstBot, int stage)>;

/// Two bots with the first two of `names`, which the caller has shuffled, and avatars below `avatarCount`.
/// Throws std::invalid_argument with fewer than two names.
WordRaceBotDataTable Generate(const std::vector<std::string>& names, int avatarCount, std::int64_t nowSeconds,
                              const std::function<int(int bound)>& randomBelow, const DrawDuration& draw);

/// Wins every level that fell due up to `nowSeconds`, each delay counted from the previous due time.
void Advance(WordRaceBotDataItem& bot, bool firstBot, int playerBrilliance, int goal, std::int64_t nowSeconds,
             const DrawDuration& draw);

/// The delay after a bot reached `brilliance`.
int NextDelay(bool firstBot, int brilliance, int playerBrilliance, int goal, const DrawDuration& draw);

/// The bots as racer cards, with no id.
std::vector<UserWordRaceData> Cards(const WordRaceBotDataTable& table);

} // namespace quorvel::WordRaceBots
