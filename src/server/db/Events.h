#pragma once

#include "server/db/Sql.h"

#include <optional>
#include <string>
#include <vector>

// Who takes part in which occurrence of a live event, and the opponents of each race.

namespace quorvel::server::db {

struct Membership {
    std::string occurrence;
    std::int64_t joined = 0;
    /// When the occurrence starts and ends.
    std::int64_t starts = 0;
    std::int64_t ends = 0;
};

/// Binds the player to the occurrence; a player bound already keeps the time they joined. A player released from it is
/// bound again.
Status Bind(Transaction& transaction, std::string_view feature, const Membership& occurrence, std::string_view player);
/// The occurrence the player joined last and has not been released from.
Result<std::optional<Membership>> LatestMembership(Transaction& transaction, std::string_view feature,
                                                   std::string_view player);
/// Everyone bound to the occurrence, released or not, with when they joined, in the order they joined.
Result<std::vector<std::pair<std::string, std::int64_t>>> Members(Transaction& transaction, std::string_view feature,
                                                                  std::string_view occurrence);
/// Releases the player from every occurrence of the feature: their own list is gone, others' lists keep them.
Status Unbind(Transaction& transaction, std::string_view feature, std::string_view player);

/// The group of the tournament's occurrence that the player was placed in; a resident, who may keep company in
/// several, the first of them.
Result<std::optional<std::int64_t>> GroupOf(Transaction& transaction, std::string_view occurrence,
                                            std::string_view player);
/// Holds the occurrence's placements for the rest of the transaction, for a placement that counts its groups first:
/// its row in tournament_placements, which keeps how many placements were made, is locked until the commit, so that
/// writers of other instances place one after the other, each seeing the groups as the last one left them.
Status LockPlacements(Transaction& transaction, std::string_view occurrence);
/// The first group of the occurrence with fewer than `room` players who are not residents, or a new one after the
/// last when every group is full.
Result<std::int64_t> GroupWithRoom(Transaction& transaction, std::string_view occurrence, std::int64_t room);
/// Places the player in the group at `at`, unless placed there already.
Status Place(Transaction& transaction, std::string_view occurrence, std::int64_t group, std::string_view player,
             std::int64_t at);
/// The group's players: those who are not residents first, then the residents, each in the order they were placed.
Result<std::vector<std::string>> GroupMembers(Transaction& transaction, std::string_view occurrence,
                                              std::int64_t group);

/// The opponents chosen for the player's race, in slot order.
Result<std::vector<std::string>> RaceOpponents(Transaction& transaction, std::string_view occurrence,
                                               std::string_view player);
/// Keeps the opponents unless some are kept already: a race's opponents never change.
Status KeepRaceOpponents(Transaction& transaction, std::string_view occurrence, std::string_view player,
                         const std::vector<std::string>& opponents);
/// Forgets the opponents of the player's races; those who race against the player keep them.
Status DropRaces(Transaction& transaction, std::string_view player);

struct StatisticRow {
    std::string player;
    std::int64_t value = 0;
    std::int64_t updated = 0;
};
/// The all-time value of the statistic of each player asked who has one.
Result<std::vector<StatisticRow>> StatisticOf(Transaction& transaction, std::string_view name,
                                              const std::vector<std::string>& players);
/// At most `limit` players, not `except`, whose statistic changed at `since` or later, the value nearest `near` first.
Result<std::vector<StatisticRow>> NearestActive(Transaction& transaction, std::string_view name, std::int64_t near,
                                                std::int64_t since, std::string_view except, int limit);

} // namespace quorvel::server::db
