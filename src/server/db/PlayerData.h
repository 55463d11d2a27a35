#pragma once

#include "engine/data/OrderedMap.h"
#include "server/db/Sql.h"

#include <optional>
#include <string>
#include <vector>

// User data (a player's texts by key), the title data and remote values that every player reads, and statistics.

namespace quorvel::server::db {

using TextMap = OrderedMap<std::string, std::string>;

/// Each key that is held, in the order asked.
Result<TextMap> ReadUserData(Transaction& transaction, std::string_view player, const std::vector<std::string>& keys);
Status WriteUserData(Transaction& transaction, std::string_view player, std::string_view key, std::string_view value);
/// Every key of `data`, in one statement.
Status WriteUserData(Transaction& transaction, std::string_view player, const TextMap& data);
/// How much of a player's user data there is, in keys and in the bytes of their keys and values, leaving out `except`.
struct UserDataHeld {
    std::size_t keys = 0;
    std::size_t bytes = 0;
};
Result<UserDataHeld> ReadUserDataHeld(Transaction& transaction, Kind kind, std::string_view player,
                                      const std::vector<std::string>& except);

/// What the player last read of their inbox: its text, or none when it was empty. A mark of an older `version` never
/// replaces a newer one.
Status MarkInboxRead(Transaction& transaction, std::string_view player, std::int64_t version,
                     const std::optional<std::string>& value);
/// Nothing when the player has not read their inbox since it was last emptied; else what they read.
Result<std::optional<std::optional<std::string>>> InboxReadMark(Transaction& transaction, std::string_view player);
Status ForgetInboxRead(Transaction& transaction, std::string_view player);
/// The player's value of the inbox's key and their read mark (as InboxReadMark gives it), in one statement.
struct InboxAndMark {
    std::optional<std::string> value;
    std::optional<std::optional<std::string>> mark;
};
Result<InboxAndMark> ReadInboxAndMark(Transaction& transaction, std::string_view player, std::string_view key);

/// The two tables that the operator edits and the authored files fill: "title_data" and "remote_values".
enum class Shared { TitleData, RemoteValues };

/// Each key that is set, in the order asked; every key when `keys` is empty.
Result<TextMap> ReadShared(Transaction& transaction, Shared table, const std::vector<std::string>& keys = {});
/// A value set by the operator stays when the authored files are loaded again.
Status WriteShared(Transaction& transaction, Shared table, std::string_view key, std::string_view value,
                   bool byOperator);

/// Statistics are kept per period: "" for all time, "2027-01" for a month.
/// A value equal to the one held keeps the time it was first reached, as the leaderboards rank it.
Status WriteStatistic(Transaction& transaction, std::string_view player, std::string_view name, std::string_view period,
                      std::int64_t value, std::int64_t now);
Result<std::optional<std::int64_t>> ReadStatistic(Transaction& transaction, std::string_view player,
                                                  std::string_view name, std::string_view period);
/// A statistic's value, and when it first held it.
struct StatisticValue {
    std::int64_t value = 0;
    std::int64_t since = 0;
};
Result<std::optional<StatisticValue>> ReadStatisticValue(Transaction& transaction, std::string_view player,
                                                         std::string_view name, std::string_view period);

} // namespace quorvel::server::db
