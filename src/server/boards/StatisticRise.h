#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// What play can give a statistic. The server sees no level being played, but each post of a statistic follows a won
// level, so a post that raises a figure by more than the levels won since its last post could give is refused, and a
// forged figure rises no faster than real play.

namespace quorvel::server::boards {

class StatisticNames;

/// The most brilliance that one won level gives: the answer points of the most words that a level has (108, for 12),
/// the points of one run of all of them (77), and 5 for each bonus word, of which a level's letters give far fewer
/// than 200.
inline constexpr std::int64_t MostBrilliancePerLevel = 108 + 77 + 5 * 200;
/// The most tournament points that one won level gives: one for each of its words, and one for each bonus word.
inline constexpr std::int64_t MostTournamentPointsPerLevel = 12 + 200;
/// No level is won faster than this. A post that comes after a pause (a player who played offline, or whose last post
/// was lost) may carry the levels that can have been won meanwhile.
inline constexpr std::int64_t ShortestLevelMs = 2000;

/// A player's first post of a statistic may carry the play of a game begun before this server knew them, as a game
/// that played alone with its own world and then joins a shared one does: at most every classic level and every daily
/// puzzle that the game has.
inline constexpr std::int64_t LevelsOfTheGame = 2000 + 326;

/// The most that one post may raise the statistic `name` over the value that it has held for `elapsedMs`: what the
/// levels that can have been won in that time give, and at least `fewestLevels`. Nothing for a statistic that no level
/// bounds.
std::optional<std::int64_t> MostRise(std::string_view name, std::int64_t elapsedMs, const StatisticNames& names,
                                     std::int64_t fewestLevels = 1);

/// What `levels` won levels can give at most, each giving `perLevel`, without overflowing.
std::int64_t MostOfLevels(std::int64_t perLevel, std::int64_t levels);

} // namespace quorvel::server::boards
