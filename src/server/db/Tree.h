#pragma once

#include "server/db/Sql.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The realtime tree's tables. A record is one row: its path, its parent's path and its own key, and its value as JSON
// text that keeps the order of its keys. Beside each record, for every declared query of its parent that orders by
// anything but the records' own keys, a row of the index holds its sort key in the tree's order: the kind of value
// first (missing, booleans, numbers, text, maps), then the number (as a double, then exactly when it is whole), then
// the text by code point, then the record's key. A query by key reads the records' own index of (parent, key), which is
// already in that order. Text columns compare by code point on both kinds (SQLite's binary order is UTF-8's, and on
// PostgreSQL the columns are COLLATE "C"), so the index's order is the tree's.

namespace quorvel::server::db {

/// The ordering by the records' own keys, which the index keeps no rows for.
inline constexpr std::string_view KeyOrdering = "$key";

/// Where a value sorts among the children of a node, for one ordering.
struct TreeSortKey {
    /// 0 missing, 1 false or true, 2 a number, 3 text, 4 a map or an array.
    int kind = 0;
    double number = 0;
    /// A whole number exactly, so that those beyond 2^53 that one double stands for keep their order; 0 for others.
    std::int64_t whole = 0;
    std::string text;

    auto operator<=>(const TreeSortKey&) const = default;
};

/// A record's sort key for one ordering of its parent ("$key", "$value" or a child's name).
struct TreeIndexEntry {
    std::string ordering;
    TreeSortKey key;
};

struct TreeRecord {
    std::string path;
    /// The record's own key: the last of its path.
    std::string key;
    /// JSON text.
    std::string value;
};

/// The record at `path`, or nothing. With `forUpdate`, the row stays locked until the transaction ends, so that a
/// compare-and-set really compares what it replaces (a no-op on SQLite, whose one writer holds everything); a record
/// that is not there is held by its path, so that two that would make it at once do so one after the other.
Result<std::optional<std::string>> ReadTreeRecord(Transaction& transaction, Kind kind, std::string_view path,
                                                  bool forUpdate);
/// Every record whose path lies below `path` ("" for all), in path order, locked with `forUpdate`.
Result<std::vector<TreeRecord>> ReadTreeRecordsBelow(Transaction& transaction, Kind kind, std::string_view path,
                                                     bool forUpdate);

/// Writes the record and its index rows, one for each ordering of its parent but KeyOrdering.
Status WriteTreeRecord(Transaction& transaction, std::string_view path, std::string_view parent, std::string_view key,
                       std::string_view value, std::span<const TreeIndexEntry> index);
/// Writes the record only when there is none; false when another was there first. The row then stays locked, as
/// with ReadTreeRecord's `forUpdate`.
Result<bool> InsertTreeRecord(Transaction& transaction, std::string_view path, std::string_view parent,
                              std::string_view key, std::string_view value, std::span<const TreeIndexEntry> index);
/// Writes a record whose key is new (NextPushKey), without reading anything and without waiting for the answer: should
/// a record hold its path all the same, the statement fails, and the write with it, rather than replace it.
Status CreateTreeRecord(Transaction& transaction, std::string_view path, std::string_view parent, std::string_view key,
                        std::string_view value, std::span<const TreeIndexEntry> index);
/// Removes the record and its index rows, those of each of its parent's `orderings`.
Status RemoveTreeRecord(Transaction& transaction, std::string_view path, std::string_view parent, std::string_view key,
                        std::span<const std::string> orderings);

/// A window of a parent's records through one ordering's index: those whose sort key (without the record's key) lies
/// between the bounds, both inclusive, in order; the first `limit`, or the last `limit` when `fromTheEnd`.
struct TreeWindow {
    std::string parent;
    std::string ordering;
    std::optional<TreeSortKey> startAt;
    std::optional<TreeSortKey> endAt;
    int limit = 0;
    bool fromTheEnd = false;
    /// A record read in the same statement, for a read that looks at it too (as the rules do), or "".
    std::string alsoRead;
    /// With `alsoRead`, on a window by key: a backend group and a player whose role in it is read in the same
    /// statement too (the rules of a team's chat ask it), or both "".
    std::string alsoRoleGroup;
    std::string alsoRolePlayer;
};
/// Each record's key and value, in the window's order. With the window's `alsoRead`, `alsoReadValue` is set to that
/// record's value, or to nothing when it is not there; it stays unset where that is unknown: when the bounds leave the
/// window empty before any statement runs, and when a window through an ordering's index is empty. With its
/// `alsoRoleGroup`, `alsoRoleValue` is set likewise to the player's role there, or to nothing for one who is no member.
Result<std::vector<std::pair<std::string, std::string>>>
ReadTreeWindow(Transaction& transaction, const TreeWindow& window,
               std::optional<std::optional<std::string>>* alsoReadValue = nullptr,
               std::optional<std::optional<std::string>>* alsoRoleValue = nullptr);

/// A new child key: later keys sort after earlier ones. The counter's row stays locked until commit, so the order
/// of the keys is the order of the commits, on every instance. `now` is the server's clock in milliseconds.
/// `alsoRead`, when given, is a record read in the same statement, for a write that will read it anyway, so that the
/// push waits for the database once.
struct NewPushKey {
    std::string key;
    /// The value of `alsoRead`, when it is there.
    std::optional<std::string> alsoRead;
};
Result<NewPushKey> NextPushKey(Transaction& transaction, std::int64_t now, std::string_view alsoRead = {});

/// Presence that a connection set: `record` (a team) lists `player` as online while the connection lives.
struct TreePresence {
    std::string instance;
    std::string connection;
    std::string player;
    std::string record;
};
Status NotePresence(Transaction& transaction, const TreePresence& presence);
Status ForgetPresence(Transaction& transaction, const TreePresence& presence);
/// Whether another connection, on any instance, set the same player's presence in the same record.
Result<bool> PresentElsewhere(Transaction& transaction, const TreePresence& presence);
/// What one connection set.
Result<std::vector<TreePresence>> PresenceOf(Transaction& transaction, std::string_view instance,
                                             std::string_view connection);
/// What connections of instances other than the live ones set.
Result<std::vector<TreePresence>> OrphanedPresence(Transaction& transaction, std::span<const std::string> live);

} // namespace quorvel::server::db
