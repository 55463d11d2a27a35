/*
 * Stores who takes part in an occurrence of an event, how a tournament's players are split into
 * groups and whom a player races, and reads the statistics of players. The functions run their SQL
 * in the transaction the caller passes in, so that several calls can be committed together.
 * Placing a player takes three calls in one transaction: LockPlacements, then GroupWithRoom, then
 * Place with the number it gave. Without the lock first, two writers could count the same free
 * place and both take it. The single-row reads keep a failed query (an Error) apart from a missing
 * row (an empty optional).
 */
#include "server/db/Events.h"

namespace quorvel::server::db {
namespace {

// Reads columns by position, so a query whose rows come here has to select player, value and
// updated in that order, as StatisticOf and NearestActive do.
std::vector<StatisticRow> ToStatistics(const Rows& rows)
{
    std::vector<StatisticRow> found;
    found.reserve(rows.size());
    for (const Row& row : rows)
        found.push_back({.player = row.Text(0), .value = row.Int(1), .updated = row.Int(2)});
    return found;
}

} // namespace

// On a conflict only `released` is written: the row keeps its first `joined`, `starts` and `ends`,
// even when the membership passed in has other times. Clearing the mark is what undoes an earlier
// Unbind.
Status Bind(Transaction& transaction, std::string_view feature, const Membership& occurrence, std::string_view player)
{
    return transaction.Send("INSERT INTO event_members (feature, occurrence, player, joined, starts, ends) "
                            "VALUES (?, ?, ?, ?, ?, ?) "
                            "ON CONFLICT (feature, occurrence, player) DO UPDATE SET released = 0",
                            {std::string(feature), occurrence.occurrence, std::string(player), occurrence.joined,
                             occurrence.starts, occurrence.ends});
}

Result<std::optional<Membership>> LatestMembership(Transaction& transaction, std::string_view feature,
                                                   std::string_view player)
{
    // Two occurrences joined at the same moment are told apart by the greater occurrence, so the
    // answer does not change from call to call.
    const auto row = transaction.RunOne("SELECT occurrence, joined, starts, ends FROM event_members "
                                        "WHERE feature = ? AND player = ? AND released = 0 "
                                        "ORDER BY joined DESC, occurrence DESC LIMIT 1",
                                        {std::string(feature), std::string(player)});
    // The result has two layers: the outer one tells whether the query ran, the inner one whether
    // it found a row. Both have to be checked before the row is read.
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<Membership>();
    return std::optional(Membership{
        .occurrence = (*row)->Text(0), .joined = (*row)->Int(1), .starts = (*row)->Int(2), .ends = (*row)->Int(3)});
}

Result<std::vector<std::pair<std::string, std::int64_t>>> Members(Transaction& transaction, std::string_view feature,
                                                                  std::string_view occurrence)
{
    const Result<Rows> rows = transaction.Run("SELECT player, joined FROM event_members WHERE feature = ? AND "
                                              "occurrence = ? ORDER BY joined, player",
                                              {std::string(feature), std::string(occurrence)});
    if (!rows)
        return Error{rows.Message()};
    std::vector<std::pair<std::string, std::int64_t>> members;
    for (const Row& row : *rows)
        members.emplace_back(row.Text(0), row.Int(1));
    return members;
}

// Only marks the rows, in every occurrence of the feature. LatestMembership then passes over them,
// while Members, which does not look at the mark, still lists the player.
Status Unbind(Transaction& transaction, std::string_view feature, std::string_view player)
{
    return transaction.Send("UPDATE event_members SET released = 1 WHERE feature = ? AND player = ?",
                            {std::string(feature), std::string(player)});
}

Result<std::optional<std::int64_t>> GroupOf(Transaction& transaction, std::string_view occurrence,
                                            std::string_view player)
{
    // A player can have rows in several groups of one occurrence, since the key that Place inserts
    // on includes the group; the lowest group number is taken.
    const auto row =
        transaction.RunOne("SELECT grp FROM tournament_groups WHERE occurrence = ? AND player = ? ORDER BY grp LIMIT 1",
                           {std::string(occurrence), std::string(player)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<std::int64_t>();
    return std::optional((*row)->Int(0));
}

// The write itself is the lock: PostgreSQL holds an inserted or updated row until the transaction
// ends, and a second insert of the same occurrence waits for the first. This works for the very
// first placement too, when there is no row yet to lock.
Status LockPlacements(Transaction& transaction, std::string_view occurrence)
{
    return transaction.Send("INSERT INTO tournament_placements (occurrence, placed) VALUES (?, 1) "
                            "ON CONFLICT (occurrence) DO UPDATE SET placed = tournament_placements.placed + 1",
                            {std::string(occurrence)});
}

// A group exists only through its rows in tournament_groups, so a new number is merely returned
// here and comes into being when Place writes the first player under it. With room 2 and real
// players counted as 2 in group 0 and 1 in group 1, the answer is 1; were both at 2, it would be
// 2. An occurrence with no groups gives 0.
Result<std::int64_t> GroupWithRoom(Transaction& transaction, std::string_view occurrence, std::int64_t room)
{
    // Every group, with how many of its players are real; a group of residents alone counts none.
    const Result<Rows> rows = transaction.Run(
        "SELECT g.grp, SUM(CASE WHEN r.player IS NULL THEN 1 ELSE 0 END) FROM tournament_groups g "
        "LEFT JOIN residents r ON r.player = g.player WHERE g.occurrence = ? GROUP BY g.grp ORDER BY g.grp",
        {std::string(occurrence)});
    if (!rows)
        return Error{rows.Message()};
    std::int64_t next = 0;
    for (const Row& row : *rows) {
        if (row.Int(1) < room)
            return row.Int(0);
        // The rows come in ascending order of group, so after the last one this is one past the
        // highest number, even if there are gaps below it.
        next = row.Int(0) + 1;
    }
    return next;
}

// A repeated placement leaves the row as it was, with its first `placed` time, which GroupMembers
// sorts by.
Status Place(Transaction& transaction, std::string_view occurrence, std::int64_t group, std::string_view player,
             std::int64_t at)
{
    return transaction.Send("INSERT INTO tournament_groups (occurrence, grp, player, placed) VALUES (?, ?, ?, ?) "
                            "ON CONFLICT (occurrence, grp, player) DO NOTHING",
                            {std::string(occurrence), group, std::string(player), at});
}

Result<std::vector<std::string>> GroupMembers(Transaction& transaction, std::string_view occurrence, std::int64_t group)
{
    // The LEFT JOIN leaves r.player null for someone who is not in residents; the CASE turns that
    // into 0 and a resident into 1, so the first sort key splits the list before the times are
    // compared.
    const Result<Rows> rows =
        transaction.Run("SELECT g.player FROM tournament_groups g LEFT JOIN residents r ON r.player = g.player "
                        "WHERE g.occurrence = ? AND g.grp = ? "
                        "ORDER BY CASE WHEN r.player IS NULL THEN 0 ELSE 1 END, g.placed, g.player",
                        {std::string(occurrence), group});
    if (!rows)
        return Error{rows.Message()};
    std::vector<std::string> players;
    for (const Row& row : *rows)
        players.push_back(row.Text(0));
    return players;
}

Result<std::vector<std::string>> RaceOpponents(Transaction& transaction, std::string_view occurrence,
                                               std::string_view player)
{
    const Result<Rows> rows =
        transaction.Run("SELECT opponent FROM race_opponents WHERE occurrence = ? AND player = ? ORDER BY slot",
                        {std::string(occurrence), std::string(player)});
    if (!rows)
        return Error{rows.Message()};
    std::vector<std::string> opponents;
    for (const Row& row : *rows)
        opponents.push_back(row.Text(0));
    return opponents;
}

// A conflict is judged slot by slot: a slot already filled keeps its opponent. An empty list sends
// nothing and succeeds, and the first failure ends the loop with its status.
Status KeepRaceOpponents(Transaction& transaction, std::string_view occurrence, std::string_view player,
                         const std::vector<std::string>& opponents)
{
    for (std::size_t slot = 0; slot < opponents.size(); ++slot) {
        if (Status kept =
                transaction.Send("INSERT INTO race_opponents (occurrence, player, slot, opponent) VALUES (?, ?, ?, ?) "
                                 "ON CONFLICT (occurrence, player, slot) DO NOTHING",
                                 {std::string(occurrence), std::string(player), std::int64_t(slot), opponents[slot]});
            !kept)
            return kept;
    }
    return {};
}

// Matches the player's own rows in every occurrence. Rows that name the player as somebody's
// opponent are not touched.
Status DropRaces(Transaction& transaction, std::string_view player)
{
    return transaction.Send("DELETE FROM race_opponents WHERE player = ?", {std::string(player)});
}

Result<std::vector<StatisticRow>> StatisticOf(Transaction& transaction, std::string_view name,
                                              const std::vector<std::string>& players)
{
    // With no players the query would end in "IN ()", which PostgreSQL rejects as a syntax error.
    if (players.empty())
        return std::vector<StatisticRow>{};
    std::string marks;
    std::vector<Value> values{std::string(name)};
    // Builds one mark for each player, so three players give "?, ?, ?". The values start with the
    // name because its mark comes first in the SQL; marks and values must grow together. The rows
    // come back in no set order, and a player without the statistic has none.
    for (const std::string& player : players) {
        marks += marks.empty() ? "?" : ", ?";
        values.emplace_back(player);
    }
    const Result<Rows> rows = transaction.Run("SELECT player, value, updated FROM statistics WHERE name = ? AND "
                                              "period = '' AND player IN (" +
                                                  marks + ")",
                                              values);
    if (!rows)
        return Error{rows.Message()};
    return ToStatistics(*rows);
}

Result<std::vector<StatisticRow>> NearestActive(Transaction& transaction, std::string_view name, std::int64_t near,
                                                std::int64_t since, std::string_view except, int limit)
{
    // The values follow the order of the marks, not of the function's parameters: `near` comes
    // after `except`. Distance counts both ways, so for a `near` of 100 the values 90 and 110 tie
    // at 10 and the player's id decides.
    const Result<Rows> rows = transaction.Run(
        "SELECT player, value, updated FROM statistics WHERE name = ? AND period = '' AND updated >= ? AND "
        "player <> ? ORDER BY ABS(value - ?), player LIMIT ?",
        {std::string(name), since, std::string(except), near, std::int64_t(limit)});
    if (!rows)
        return Error{rows.Message()};
    return ToStatistics(*rows);
}

} // namespace quorvel::server::db
