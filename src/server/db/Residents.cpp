/*
 * Stores residents and lists them, and reads statistics and user data for many players at once.
 * Residents and user data are converted to C++ values here, whereas the statistics are handed on
 * as raw rows, whose column order callers rely on. The functions run in the caller's transaction
 * and pass a failed statement on as an error.
 */
#include "server/db/Residents.h"

namespace quorvel::server::db {

Status InsertResident(Transaction& transaction, const ResidentRow& resident)
{
    const Result<Rows> done = transaction.Run(
        "INSERT INTO residents (player, name, avatar, tile, background, level, brilliance, pace, seeded) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {resident.player, resident.name, resident.avatar, resident.tile, resident.background, resident.level,
         resident.brilliance, resident.pace, resident.seeded});
    return done ? Status{} : Error{done.Message()};
}

Result<std::vector<ResidentRow>> ReadResidents(Transaction& transaction)
{
    // The inner join leaves out a resident who has no row in `players`. The order comes from that
    // table's creation time, not from `seeded`, with the player id settling ties.
    const Result<Rows> rows = transaction.Run(
        "SELECT r.player, r.name, r.avatar, r.tile, r.background, r.level, r.brilliance, r.pace, r.seeded "
        "FROM residents r JOIN players p ON p.id = r.player ORDER BY p.created, r.player");
    if (!rows)
        return Error{rows.Message()};
    std::vector<ResidentRow> residents;
    residents.reserve(rows->size());
    for (const Row& row : *rows) {
        residents.push_back({.player = row.Text(0),
                             .name = row.Text(1),
                             .avatar = row.Int(2),
                             .tile = row.Int(3),
                             .background = row.Int(4),
                             .level = row.Int(5),
                             .brilliance = row.Int(6),
                             .pace = row.Int(7),
                             .seeded = row.Int(8)});
    }
    return residents;
}

Result<Rows> ReadStatisticsOf(Transaction& transaction, std::string_view period)
{
    return transaction.Run("SELECT player, name, period, value, updated FROM statistics WHERE period = ?",
                           {std::string(period)});
}

Result<Rows> ReadStatisticsFrom(Transaction& transaction, std::string_view month)
{
    // Months written as year and two-digit month sort as text in date order: from "2027-01" on,
    // "2027-02" and "2028-01" match and "2026-12" does not. The collation keeps that comparison
    // independent of the database's locale.
    return transaction.Run(
        "SELECT player, name, period, value, updated FROM statistics WHERE period = '' OR period >= ? COLLATE \"C\"",
        {std::string(month)});
}

Result<std::vector<std::pair<std::string, std::string>>>
ReadUserDataOf(Transaction& transaction, const std::vector<std::string>& players, std::string_view key)
{
    std::vector<std::pair<std::string, std::string>> found;
    // With no players the list would be "IN ()", which PostgreSQL rejects as a syntax error.
    if (players.empty())
        return found;
    std::string marks;
    // The key goes first because its placeholder precedes the list. Three players give "?, ?, ?"
    // and four values.
    std::vector<Value> values{std::string(key)};
    for (const std::string& player : players) {
        marks += marks.empty() ? "?" : ", ?";
        values.emplace_back(player);
    }
    const Result<Rows> rows =
        transaction.Run("SELECT player, value FROM user_data WHERE key = ? AND player IN (" + marks + ")", values);
    if (!rows)
        return Error{rows.Message()};
    // Players without the key have no entry, and the statement sets no order, so match the pairs
    // by player id, not by position.
    for (const Row& row : *rows)
        found.emplace_back(row.Text(0), row.Text(1));
    return found;
}

} // namespace quorvel::server::db
