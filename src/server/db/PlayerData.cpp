/*
 * Reads and writes players' texts, their inbox read marks, the two shared tables and the
 * statistics, all within the caller's transaction. Writes are single upserts, so no caller has to
 * read a row first to choose between insert and update; the rules on which write wins (a newer
 * inbox version, an operator's value, the time a statistic was reached) sit in their ON CONFLICT
 * clauses. Reads by a list of keys build their placeholders with KeyList and put the rows back in
 * the asked order with InOrder.
 */
#include "server/db/PlayerData.h"

namespace quorvel::server::db {
namespace {

std::string_view TableOf(Shared table)
{
    return table == Shared::TitleData ? "title_data" : "remote_values";
}

/// Keys in the order asked, each once.
TextMap InOrder(const Rows& rows, const std::vector<std::string>& keys)
{
    // The database returns the rows of an IN list in any order, so the asked keys lead the loop.
    // Keys b, a, b with rows a=1 and b=2 give b=2, a=1; a key with no row is left out. The work
    // grows with keys times rows, which suits short lists.
    TextMap found;
    for (const std::string& key : keys) {
        for (const Row& row : rows) {
            if (row.Text(0) == key) {
                found[key] = row.Text(1);
                break;
            }
        }
    }
    return found;
}

/// "?, ?, ?" for a list of keys, whose values follow `first`.
std::pair<std::string, std::vector<Value>> KeyList(std::vector<Value> first, const std::vector<std::string>& keys)
{
    // With `first` holding the player and keys a and b, this gives "?, ?" and the values player,
    // a, b. Placeholders are matched by position, so the statement must use those of `first`
    // before the list.
    std::string marks;
    for (const std::string& key : keys) {
        marks += marks.empty() ? "?" : ", ?";
        first.emplace_back(key);
    }
    return {marks, std::move(first)};
}

} // namespace

Result<TextMap> ReadUserData(Transaction& transaction, std::string_view player, const std::vector<std::string>& keys)
{
    // An empty list would make "IN ()", which PostgreSQL rejects as a syntax error.
    if (keys.empty())
        return TextMap{};
    auto [marks, values] = KeyList({std::string(player)}, keys);
    const Result<Rows> rows =
        transaction.Run("SELECT key, value FROM user_data WHERE player = ? AND key IN (" + marks + ")", values);
    if (!rows)
        return Error{rows.Message()};
    return InOrder(*rows, keys);
}

Status WriteUserData(Transaction& transaction, std::string_view player, std::string_view key, std::string_view value)
{
    // Send returns no rows, and in a PostgreSQL batch it does not wait for the answer: success
    // here means the statement went out, and a failure may only show later in the batch.
    return transaction.Send("INSERT INTO user_data (player, key, value) VALUES (?, ?, ?) "
                            "ON CONFLICT (player, key) DO UPDATE SET value = excluded.value",
                            {std::string(player), std::string(key), std::string(value)});
}

// `data` must hold at least one entry, since VALUES with no rows is not valid SQL. Each entry
// binds three parameters, so the databases' limit on parameters in a statement bounds its size.
// PostgreSQL refuses an upsert that touches one row twice; a map's unique keys rule that out.
Status WriteUserData(Transaction& transaction, std::string_view player, const TextMap& data)
{
    std::string sql = "INSERT INTO user_data (player, key, value) VALUES ";
    std::vector<Value> values;
    values.reserve(data.size() * 3);
    for (const auto& [key, value] : data) {
        sql += values.empty() ? "(?, ?, ?)" : ", (?, ?, ?)";
        values.emplace_back(std::string(player));
        values.emplace_back(key);
        values.emplace_back(value);
    }
    sql += " ON CONFLICT (player, key) DO UPDATE SET value = excluded.value";
    return transaction.Send(sql, values);
}

Result<UserDataHeld> ReadUserDataHeld(Transaction& transaction, Kind kind, std::string_view player,
                                      const std::vector<std::string>& except)
{
    // Bytes, not characters: SQLite counts a text's characters.
    const std::string_view bytes = kind == Kind::Postgres ? "octet_length(key) + octet_length(value)"
                                                          : "length(CAST(key AS BLOB)) + length(CAST(value AS BLOB))";
    // A sum over no rows is null, so coalesce makes it 0 for a player with nothing kept. In UTF-8,
    // key "ab" with value "é" counts 4 bytes, though it is 3 characters.
    std::string sql = "SELECT count(*), coalesce(sum(" + std::string(bytes) + "), 0) FROM user_data WHERE player = ?";
    std::vector<Value> values{std::string(player)};
    if (!except.empty()) {
        sql += " AND key NOT IN (";
        for (const std::string& key : except) {
            // The player is already in `values`, so a size of 1 marks the first key, which takes
            // no comma.
            sql += values.size() == 1 ? "?" : ", ?";
            values.emplace_back(key);
        }
        sql += ")";
    }
    const Result<Rows> rows = transaction.Run(sql, values);
    if (!rows)
        return Error{rows.Message()};
    if (rows->empty())
        return UserDataHeld{};
    return UserDataHeld{.keys = std::size_t(rows->front().Int(0)), .bytes = std::size_t(rows->front().Int(1))};
}

Status MarkInboxRead(Transaction& transaction, std::string_view player, std::int64_t version,
                     const std::optional<std::string>& value)
{
    // With version 5 held, a write of version 4 changes nothing and still succeeds, while 5 or 6
    // replaces the mark. A missing `value` is stored as null, which records that an empty inbox
    // was read.
    return transaction.Send("INSERT INTO inbox_reads (player, version, value) VALUES (?, ?, ?) "
                            "ON CONFLICT (player) DO UPDATE SET version = excluded.version, value = excluded.value "
                            "WHERE inbox_reads.version <= excluded.version",
                            {std::string(player), version, value ? Value(*value) : Value()});
}

Result<std::optional<std::optional<std::string>>> InboxReadMark(Transaction& transaction, std::string_view player)
{
    const auto row = transaction.RunOne("SELECT value FROM inbox_reads WHERE player = ?", {std::string(player)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<std::optional<std::string>>{};
    std::optional<std::string> read;
    if (!(*row)->IsNull(0))
        read = (*row)->Text(0);
    // The outer optional is filled even when `read` is empty, which keeps a mark on an empty inbox
    // apart from no mark at all.
    return std::optional<std::optional<std::string>>(std::move(read));
}

Status ForgetInboxRead(Transaction& transaction, std::string_view player)
{
    return transaction.Send("DELETE FROM inbox_reads WHERE player = ?", {std::string(player)});
}

Result<InboxAndMark> ReadInboxAndMark(Transaction& transaction, std::string_view player, std::string_view key)
{
    // The one-row table `asked` stands on the left of both joins, so a row comes back even when
    // the player has no inbox value, no mark or neither. Each join adds at most one row, as
    // user_data is unique by player and key, and inbox_reads by player.
    const auto row = transaction.RunOne("SELECT user_data.value, inbox_reads.player, inbox_reads.value "
                                        "FROM (SELECT CAST(? AS TEXT) AS player) AS asked "
                                        "LEFT JOIN user_data ON user_data.player = asked.player AND user_data.key = ? "
                                        "LEFT JOIN inbox_reads ON inbox_reads.player = asked.player",
                                        {std::string(player), std::string(key)});
    if (!row)
        return Error{row.Message()};
    InboxAndMark read;
    if (!*row)
        return read;
    if (!(*row)->IsNull(0))
        read.value = (*row)->Text(0);
    // The joined player column tells whether a mark exists. The value column alone could not: it
    // is null both for no mark and for a mark on an empty inbox.
    if (!(*row)->IsNull(1))
        read.mark = (*row)->IsNull(2) ? std::optional<std::string>() : std::optional((*row)->Text(2));
    return read;
}

Result<TextMap> ReadShared(Transaction& transaction, Shared table, const std::vector<std::string>& keys)
{
    const std::string from = " FROM " + std::string(TableOf(table));
    // No keys means the whole table here, whereas ReadUserData answers an empty list with nothing.
    if (keys.empty()) {
        const Result<Rows> rows = transaction.Run("SELECT key, value" + from + " ORDER BY key COLLATE \"C\"", {});
        if (!rows)
            return Error{rows.Message()};
        TextMap all;
        for (const Row& row : *rows)
            all[row.Text(0)] = row.Text(1);
        return all;
    }
    auto [marks, values] = KeyList({}, keys);
    const Result<Rows> rows = transaction.Run("SELECT key, value" + from + " WHERE key IN (" + marks + ")", values);
    if (!rows)
        return Error{rows.Message()};
    return InOrder(*rows, keys);
}

Status WriteShared(Transaction& transaction, Shared table, std::string_view key, std::string_view value,
                   bool byOperator)
{
    const std::string name(TableOf(table));
    if (byOperator) {
        return transaction.Send("INSERT INTO " + name +
                                    " (key, value, by_operator) VALUES (?, ?, 1) "
                                    "ON CONFLICT (key) DO UPDATE SET value = excluded.value, by_operator = 1",
                                {std::string(key), std::string(value)});
    }
    // When the held row has by_operator = 1, the WHERE makes this a no-op that still reports
    // success. UnsetShared and ReleaseShared clear that mark.
    return transaction.Send("INSERT INTO " + name +
                                " (key, value, by_operator) VALUES (?, ?, 0) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value WHERE " +
                                name + ".by_operator = 0",
                            {std::string(key), std::string(value)});
}

Status WriteStatistic(Transaction& transaction, std::string_view player, std::string_view name, std::string_view period,
                      std::int64_t value, std::int64_t now)
{
    // The CASE compares against the row as it was before the update. With 50 held since 1000,
    // writing 50 at 2000 keeps 1000, and writing 60 at 2000 stores 2000. A lower value replaces a
    // higher one too.
    return transaction.Send("INSERT INTO statistics (player, name, period, value, updated) VALUES (?, ?, ?, ?, ?) "
                            "ON CONFLICT (player, name, period) DO UPDATE SET value = excluded.value, "
                            "updated = CASE WHEN statistics.value = excluded.value THEN statistics.updated "
                            "ELSE excluded.updated END",
                            {std::string(player), std::string(name), std::string(period), value, now});
}

Result<std::optional<std::int64_t>> ReadStatistic(Transaction& transaction, std::string_view player,
                                                  std::string_view name, std::string_view period)
{
    const auto row = transaction.RunOne("SELECT value FROM statistics WHERE player = ? AND name = ? AND period = ?",
                                        {std::string(player), std::string(name), std::string(period)});
    if (!row)
        return Error{row.Message()};
    // No row gives an empty optional, so a statistic never written stays distinct from one that
    // holds 0.
    return *row ? std::optional((*row)->Int(0)) : std::nullopt;
}

Result<std::optional<StatisticValue>> ReadStatisticValue(Transaction& transaction, std::string_view player,
                                                         std::string_view name, std::string_view period)
{
    const auto row =
        transaction.RunOne("SELECT value, updated FROM statistics WHERE player = ? AND name = ? AND period = ?",
                           {std::string(player), std::string(name), std::string(period)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<StatisticValue>();
    return std::optional(StatisticValue{.value = (*row)->Int(0), .since = (*row)->Int(1)});
}

} // namespace quorvel::server::db
