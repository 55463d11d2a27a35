#include "server/db/Tree.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>

namespace quorvel::server::db {
namespace {

Status Done(const Result<Rows>& rows)
{
    return rows ? Status{} : Error{rows.Message()};
}

std::string_view Locking(Kind kind, bool forUpdate)
{
    return forUpdate && kind == Kind::Postgres ? " FOR UPDATE" : "";
}

/// Writes the record's row for each ordering of its parent, in one statement: a record's orderings are its parent's,
/// so a row written before is only changed.
Status WriteIndex(Transaction& transaction, std::string_view parent, std::string_view key,
                  std::span<const TreeIndexEntry> index)
{
    if (index.empty())
        return {};
    std::string sql =
        "INSERT INTO tree_index (parent, ordering, key, sort_kind, sort_number, sort_whole, sort_text) VALUES ";
    std::vector<Value> parameters;
    parameters.reserve(index.size() * 7);
    for (const TreeIndexEntry& entry : index) {
        sql += parameters.empty() ? "(?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?)";
        parameters.insert(parameters.end(),
                          {std::string(parent), entry.ordering, std::string(key), std::int64_t{entry.key.kind},
                           entry.key.number, entry.key.whole, entry.key.text});
    }
    sql += " ON CONFLICT (parent, ordering, key) DO UPDATE SET sort_kind = excluded.sort_kind, "
           "sort_number = excluded.sort_number, sort_whole = excluded.sort_whole, sort_text = excluded.sort_text";
    return transaction.Send(sql, parameters);
}

/// Removes the record's row for each of the orderings, each found by its whole primary key.
Status RemoveIndex(Transaction& transaction, std::string_view parent, std::string_view key,
                   std::span<const std::string> orderings)
{
    if (orderings.empty())
        return {};
    std::string sql = "DELETE FROM tree_index WHERE parent = ? AND key = ? AND ordering IN (";
    std::vector<Value> parameters{std::string(parent), std::string(key)};
    for (const std::string& ordering : orderings) {
        sql += parameters.size() == 2 ? "?" : ", ?";
        parameters.emplace_back(ordering);
    }
    sql += ")";
    return transaction.Send(sql, parameters);
}

/// Where the window's bound leaves a key of the records' own, whose sort key is text: all of them pass it, none, or
/// those on its side of its text.
enum class KeyBound { All, None, Text };
KeyBound KeyBoundOf(const TreeSortKey& bound, bool lower)
{
    const TreeSortKey key{.kind = 3};
    const auto before = std::tie(bound.kind, bound.number) <=> std::tie(key.kind, key.number);
    if (before == 0)
        return KeyBound::Text;
    return (before < 0) == lower ? KeyBound::All : KeyBound::None;
}

/// The alphabet of push keys, in ascending byte order, so that the keys sort as their numbers do.
constexpr std::string_view KeyDigits = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

std::string Digits(std::uint64_t number, int count)
{
    std::string digits(std::size_t(count), KeyDigits[0]);
    for (int at = count - 1; at >= 0 && number > 0; --at) {
        digits[std::size_t(at)] = KeyDigits[number % 64];
        number /= 64;
    }
    return digits;
}

Result<std::vector<TreePresence>> PresenceRows(const Result<Rows>& rows)
{
    if (!rows)
        return Error{rows.Message()};
    std::vector<TreePresence> found;
    for (const Row& row : *rows)
        found.push_back(
            {.instance = row.Text(0), .connection = row.Text(1), .player = row.Text(2), .record = row.Text(3)});
    return found;
}

} // namespace

Result<std::optional<std::string>> ReadTreeRecord(Transaction& transaction, Kind kind, std::string_view path,
                                                  bool forUpdate)
{
    const std::string sql = "SELECT value FROM tree_records WHERE path = ?" + std::string(Locking(kind, forUpdate));
    Result<std::optional<Row>> row = transaction.RunOne(sql, {std::string(path)});
    if (!row)
        return Error{row.Message()};
    if (!*row && forUpdate && kind == Kind::Postgres) {
        // No row to lock: writers on other instances that would make the record at once are held apart by its path
        // instead, and each reads it again once it holds the path, so that the second sees what the first made.
        if (Status held =
                Done(transaction.Run("SELECT pg_advisory_xact_lock(hashtextextended(?, 0))", {std::string(path)}));
            !held)
            return Error{held.Message()};
        if (!(row = transaction.RunOne(sql, {std::string(path)})))
            return Error{row.Message()};
    }
    if (!*row)
        return std::optional<std::string>();
    return std::optional<std::string>((*row)->Text(0));
}

Result<std::vector<TreeRecord>> ReadTreeRecordsBelow(Transaction& transaction, Kind kind, std::string_view path,
                                                     bool forUpdate)
{
    // The paths below "a/b" lie between "a/b/" and "a/b0", as "0" follows "/" in code-point order.
    const std::string sql = "SELECT path, key, value FROM tree_records" +
                            std::string(path.empty() ? "" : " WHERE path > ? AND path < ?") + " ORDER BY path" +
                            std::string(Locking(kind, forUpdate));
    const Result<Rows> rows = path.empty() ? transaction.Run(sql, {})
                                           : transaction.Run(sql, {std::string(path) + "/", std::string(path) + "0"});
    if (!rows)
        return Error{rows.Message()};
    std::vector<TreeRecord> records;
    records.reserve(rows->size());
    for (const Row& row : *rows)
        records.push_back({.path = row.Text(0), .key = row.Text(1), .value = row.Text(2)});
    return records;
}

Status WriteTreeRecord(Transaction& transaction, std::string_view path, std::string_view parent, std::string_view key,
                       std::string_view value, std::span<const TreeIndexEntry> index)
{
    if (Status written =
            transaction.Send("INSERT INTO tree_records (path, parent, key, value) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (path) DO UPDATE SET value = excluded.value",
                             {std::string(path), std::string(parent), std::string(key), std::string(value)});
        !written)
        return written;
    return WriteIndex(transaction, parent, key, index);
}

Status CreateTreeRecord(Transaction& transaction, std::string_view path, std::string_view parent, std::string_view key,
                        std::string_view value, std::span<const TreeIndexEntry> index)
{
    if (Status written =
            transaction.Send("INSERT INTO tree_records (path, parent, key, value) VALUES (?, ?, ?, ?)",
                             {std::string(path), std::string(parent), std::string(key), std::string(value)});
        !written)
        return written;
    return WriteIndex(transaction, parent, key, index);
}

Result<bool> InsertTreeRecord(Transaction& transaction, std::string_view path, std::string_view parent,
                              std::string_view key, std::string_view value, std::span<const TreeIndexEntry> index)
{
    const Result<Rows> inserted =
        transaction.Run("INSERT INTO tree_records (path, parent, key, value) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (path) DO NOTHING RETURNING path",
                        {std::string(path), std::string(parent), std::string(key), std::string(value)});
    if (!inserted)
        return Error{inserted.Message()};
    if (inserted->empty())
        return false;
    if (Status indexed = WriteIndex(transaction, parent, key, index); !indexed)
        return Error{indexed.Message()};
    return true;
}

Status RemoveTreeRecord(Transaction& transaction, std::string_view path, std::string_view parent, std::string_view key,
                        std::span<const std::string> orderings)
{
    if (Status removed = transaction.Send("DELETE FROM tree_records WHERE path = ?", {std::string(path)}); !removed)
        return removed;
    return RemoveIndex(transaction, parent, key, orderings);
}

Result<std::vector<std::pair<std::string, std::string>>>
ReadTreeWindow(Transaction& transaction, const TreeWindow& window,
               std::optional<std::optional<std::string>>* alsoReadValue,
               std::optional<std::optional<std::string>>* alsoRoleValue)
{
    std::string sql;
    const bool beside = !window.alsoRead.empty() && alsoReadValue;
    // A window by key answers what it reads beside in a row of its own, whose key is null, and which is always there;
    // a window through an ordering's index, the record as its rows' last column. Either way the placeholders of what
    // is read beside come first.
    const bool besideRow = beside && window.ordering == KeyOrdering;
    const bool role = besideRow && !window.alsoRoleGroup.empty() && alsoRoleValue;
    const std::string besideColumn =
        beside && !besideRow ? ", (SELECT t.value FROM tree_records t WHERE t.path = ?)" : "";
    std::vector<Value> parameters;
    if (beside)
        parameters.emplace_back(window.alsoRead);
    if (role)
        parameters.insert(parameters.end(), {window.alsoRoleGroup, window.alsoRolePlayer});
    parameters.emplace_back(window.parent);
    const std::string direction = window.fromTheEnd ? " DESC" : "";
    if (window.ordering == KeyOrdering) {
        // The records' own index answers it: their keys in code-point order are the ordering's order.
        sql = "SELECT key, value FROM tree_records WHERE parent = ?";
        const auto bound = [&](const TreeSortKey& key, bool lower) {
            switch (KeyBoundOf(key, lower)) {
            case KeyBound::All: return true;
            case KeyBound::None: return false;
            case KeyBound::Text:
                sql += lower ? " AND key >= ?" : " AND key <= ?";
                parameters.emplace_back(key.text);
                return true;
            }
            return true;
        };
        if ((window.startAt && !bound(*window.startAt, true)) || (window.endAt && !bound(*window.endAt, false)))
            return std::vector<std::pair<std::string, std::string>>();
        sql += " ORDER BY key" + direction;
    } else {
        sql = "SELECT r.key, r.value" + besideColumn +
              " FROM tree_index i JOIN tree_records r ON r.parent = i.parent AND r.key = i.key "
              "WHERE i.parent = ? AND i.ordering = ?";
        parameters.emplace_back(window.ordering);
        // A comparison of rows only starts the index's scan: it would run on to the parent's last entry for an upper
        // bound. The columns that both bounds share are compared alone, and the first that they differ in, so that
        // the scan is held to the range; the rows' comparisons then settle the rest, from that column on. An entry
        // past the range fails a row's comparison before the column's own: were the row to begin at an earlier,
        // shared column, it would fail on a later one, which ends no scan, and the scan would run on through every
        // entry of the shared columns (a search by a name's first letters read all the names after them). A range
        // of the last column alone needs no row: the column's own comparisons are the whole of it.
        constexpr std::array<std::string_view, 4> Columns{"i.sort_kind", "i.sort_number", "i.sort_whole",
                                                          "i.sort_text"};
        const auto parts = [](const TreeSortKey& key) {
            return std::array<Value, 4>{std::int64_t{key.kind}, key.number, key.whole, key.text};
        };
        std::size_t from = 0;
        if (window.startAt && window.endAt) {
            const std::array<Value, 4> start = parts(*window.startAt), end = parts(*window.endAt);
            std::size_t shared = 0;
            for (; shared < Columns.size() && start[shared] == end[shared]; ++shared) {
                sql += fmt::format(" AND {} = ?", Columns[shared]);
                parameters.push_back(start[shared]);
            }
            if (shared < Columns.size()) {
                sql += fmt::format(" AND {0} >= ? AND {0} <= ?", Columns[shared]);
                parameters.insert(parameters.end(), {start[shared], end[shared]});
            }
            from = shared;
        } else if (window.endAt) {
            sql += " AND i.sort_kind <= ?";
            parameters.emplace_back(std::int64_t{window.endAt->kind});
        }
        const auto bound = [&](const TreeSortKey& key, std::string_view comparison) {
            if (from + 1 >= Columns.size())
                return;
            std::string columns, placeholders;
            for (std::size_t column = from; column < Columns.size(); ++column) {
                columns += fmt::format("{}{}", column == from ? "" : ", ", Columns[column]);
                placeholders += column == from ? "?" : ", ?";
            }
            sql += fmt::format(" AND ({}) {} ({})", columns, comparison, placeholders);
            const std::array<Value, 4> values = parts(key);
            parameters.insert(parameters.end(), values.begin() + std::ptrdiff_t(from), values.end());
        };
        if (window.startAt)
            bound(*window.startAt, ">=");
        if (window.endAt)
            bound(*window.endAt, "<=");
        sql += " ORDER BY i.sort_kind" + direction + ", i.sort_number" + direction + ", i.sort_whole" + direction +
               ", i.sort_text" + direction + ", i.key" + direction;
    }
    if (window.limit > 0) {
        sql += " LIMIT ?";
        parameters.emplace_back(std::int64_t{window.limit});
    }
    if (besideRow) {
        // As a column, the record would go out again with each of the window's rows. The outer order merges its one
        // row into the window's, which the records' index already gives, so nothing is sorted; where the null key
        // lands differs between the kinds, and it is looked for at either end.
        sql = "SELECT NULL AS key, (SELECT t.value FROM tree_records t WHERE t.path = ?) AS value" +
              std::string(role ? ", (SELECT m.role FROM group_members m WHERE m.group_id = ? AND m.player = ?) AS role"
                               : "") +
              " UNION ALL SELECT key, value" + (role ? ", NULL" : "") + " FROM (" + sql + ") w ORDER BY key" +
              direction;
    }
    Result<Rows> answer = transaction.Run(sql, parameters);
    if (!answer)
        return Error{answer.Message()};
    Rows rows = *std::move(answer);
    // The window's rows, past the record beside when it leads or ends them.
    std::span<Row> found(rows);
    if (besideRow) {
        Row* read = nullptr;
        if (!found.empty() && found.front().IsNull(0)) {
            read = &found.front();
            found = found.subspan(1);
        } else if (!found.empty() && found.back().IsNull(0)) {
            read = &found.back();
            found = found.first(found.size() - 1);
        }
        if (!read)
            return Error{"The window's statement did not answer what it read beside"};
        *alsoReadValue = read->IsNull(1) ? std::optional<std::string>() : read->TakeText(1);
        if (role)
            *alsoRoleValue = read->IsNull(2) ? std::optional<std::string>() : read->TakeText(2);
    } else if (beside && !found.empty()) {
        *alsoReadValue = found.front().IsNull(2) ? std::optional<std::string>() : found.front().TakeText(2);
    }
    std::vector<std::pair<std::string, std::string>> children;
    children.reserve(found.size());
    for (Row& row : found)
        children.emplace_back(row.TakeText(0), row.TakeText(1));
    if (window.fromTheEnd)
        std::ranges::reverse(children);
    return children;
}

Result<NewPushKey> NextPushKey(Transaction& transaction, std::int64_t now, std::string_view alsoRead)
{
    // The time never runs back, even when the server's clock does: a later key is always a greater one.
    const Result<std::optional<Row>> row = transaction.RunOne(
        "UPDATE tree_pushes SET last_ms = CASE WHEN last_ms > ? THEN last_ms ELSE ? END, counter = counter + 1 "
        "WHERE id = 1 RETURNING last_ms, counter, (SELECT value FROM tree_records WHERE path = ?)",
        {now, now, std::string(alsoRead)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return Error{"The push counter is missing"};
    NewPushKey made{.key = Digits(std::uint64_t(std::max<std::int64_t>(0, (*row)->Int(0))), 8) +
                           Digits(std::uint64_t((*row)->Int(1)), 12)};
    if (!alsoRead.empty() && !(*row)->IsNull(2))
        made.alsoRead = (*row)->Text(2);
    return made;
}

Status NotePresence(Transaction& transaction, const TreePresence& presence)
{
    return transaction.Send("INSERT INTO tree_presence (instance, connection, player, record) VALUES (?, ?, ?, ?) "
                            "ON CONFLICT (instance, connection, record) DO UPDATE SET player = excluded.player",
                            {presence.instance, presence.connection, presence.player, presence.record});
}

Status ForgetPresence(Transaction& transaction, const TreePresence& presence)
{
    return transaction.Send("DELETE FROM tree_presence WHERE instance = ? AND connection = ? AND record = ?",
                            {presence.instance, presence.connection, presence.record});
}

Result<bool> PresentElsewhere(Transaction& transaction, const TreePresence& presence)
{
    const Result<std::optional<Row>> row =
        transaction.RunOne("SELECT 1 FROM tree_presence WHERE player = ? AND record = ? "
                           "AND NOT (instance = ? AND connection = ?) LIMIT 1",
                           {presence.player, presence.record, presence.instance, presence.connection});
    if (!row)
        return Error{row.Message()};
    return row->has_value();
}

Result<std::vector<TreePresence>> PresenceOf(Transaction& transaction, std::string_view instance,
                                             std::string_view connection)
{
    return PresenceRows(transaction.Run("SELECT instance, connection, player, record FROM tree_presence "
                                        "WHERE instance = ? AND connection = ? ORDER BY record",
                                        {std::string(instance), std::string(connection)}));
}

Result<std::vector<TreePresence>> OrphanedPresence(Transaction& transaction, std::span<const std::string> live)
{
    std::string sql = "SELECT instance, connection, player, record FROM tree_presence";
    std::vector<Value> parameters;
    for (const std::string& instance : live) {
        sql += parameters.empty() ? " WHERE instance NOT IN (?" : ", ?";
        parameters.emplace_back(instance);
    }
    if (!parameters.empty())
        sql += ")";
    sql += " ORDER BY instance, connection, record";
    return PresenceRows(transaction.Run(sql, parameters));
}

} // namespace quorvel::server::db
