#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "events/tournament/TournamentRecords.h"

#include <optional>
#include <string>
#include <vector>

/// The tournament's rules that need no scene: the bots, the order of the rows, the prize of a rank, the milestones.
namespace quorvel::TournamentRanking {

/// The first band whose bound is `rank` or more, else the last; -1 for no bands.
int BandIndex(const std::vector<int>& bounds, int rank);
/// Coins for that final rank; 0 for a type without bands.
int CalculateReward(const TournamentEventType& type, int rank);
/// The daily chance that the bot at that table place is active.
float CalculationBotActiveRatio(const TournamentBotConfig& config, int rank);

/// 40 names of each list, shuffled, for the 80 bots. A list shorter than 40 gives what it has, and the names are then
/// used again so that every bot has one; nothing when either list is missing or empty.
std::vector<std::string> CreateBotNames(std::vector<std::string> backend, std::vector<std::string> local,
                                        RandomGenerator& random);
/// The 80 bots of a joined occurrence, with their totals for each of its seven days.
TournamentBotDataTable CreateBotData(const TournamentBotConfig& config, const std::vector<std::string>& names,
                                     int avatarCount, RandomGenerator& random);

/// Which day's score the bots show: the whole days since the start, at most 6. None before the start's day.
std::optional<int> BotScoreIndex(DateTime start, DateTime now);
/// Up to `numBots` rows of the table's first places, with the scores of that day. Their ranks stay 0.
std::vector<UserTournamentData> CreateLeaderboardBotData(const TournamentBotDataTable& table, int numBots,
                                                         int scoreIndex);

/// The group's rows for the board, in the order of `ids` as the join listed them, the player's first: a row of the
/// reply for anyone outside the group is not shown. The player's row comes from the reply, with no fewer points than
/// `score`, which the server may not have yet; without one, `player` keeps its row, which still comes first. The ids
/// that had no row go to `missing`.
std::vector<UserTournamentData> GroupRows(const std::vector<UserTournamentData>& reply,
                                          const std::vector<std::string>& ids, int score, UserTournamentData& player,
                                          std::vector<std::string>& missing);

/// Highest points first; among equal points the player first, then the others by id. A player with no points goes
/// last. Sets every rank from 1, and gives the player's, if the player has a row.
std::optional<int> SortLeaderboard(std::vector<UserTournamentData>& rows, const std::string& playerId);

/// 100, 200, 300, 500, 800, then ten times those, and so on; it stops growing where an int would overflow.
int GetScoreMilestone(int milestoneIndex);

} // namespace quorvel::TournamentRanking
