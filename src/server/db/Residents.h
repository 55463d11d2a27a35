#pragma once

#include "server/db/Sql.h"

#include <string>
#include <vector>

// The simulated players: who they are, and where their figures started.

namespace quorvel::server::db {

struct ResidentRow {
    std::string player;
    std::string name;
    std::int64_t avatar = 1;
    std::int64_t tile = 0;
    std::int64_t background = 0;
    /// Level and brilliance when seeded, and how many levels a day they win.
    std::int64_t level = 0;
    std::int64_t brilliance = 0;
    std::int64_t pace = 1;
    std::int64_t seeded = 0;
};

Status InsertResident(Transaction& transaction, const ResidentRow& resident);
/// Every resident, in the order seeded.
Result<std::vector<ResidentRow>> ReadResidents(Transaction& transaction);

/// For the boards' index, as player, name, period, value, updated: the statistic rows of one period ("" for all time,
/// or a month "2027-01")...
Result<Rows> ReadStatisticsOf(Transaction& transaction, std::string_view period);
/// ... and those of all time with those of `month` and every later month.
Result<Rows> ReadStatisticsFrom(Transaction& transaction, std::string_view month);
/// The value of `key` in the user data of each player that has one.
Result<std::vector<std::pair<std::string, std::string>>>
ReadUserDataOf(Transaction& transaction, const std::vector<std::string>& players, std::string_view key);

} // namespace quorvel::server::db
