#pragma once

#include "engine/core/Result.h"
#include "engine/data/Json.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/Record.h"
#include "wire/Accounts.h"
#include "wire/Operation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The realtime tree: a JSON tree addressed by paths such as "groups/1F3A/groupName", written and listened to by the
// players, and kept by the server. What both sides must agree on lives here, with no database and no scene in it:
//
// - Values. Maps keep their key order. A null, an empty map and an empty array are no value at all: writing one
//   removes the node, and a map or array whose last child goes vanishes with it. Empty text stays. Arrays read back
//   as arrays, and integers stay exact to 64 bits.
// - Keys. One to 128 bytes of UTF-8, with none of "/ . # $ [ ]" and no control character; ":" "-" "_" are fine.
// - Order. A query sorts children by key, by value or by one child's value, in the tree's order of values: no value,
//   then false and true, then numbers, then text by code point, then maps and arrays; equal values go by key, and
//   keys by code point. So a push id that sorts later was made later.
// - Views. A listener's query gives a window over a node's children. The server keeps one view per query and sends
//   what entered, changed or left it; the client keeps its own copy and turns those changes into events.

namespace quorvel::wire::realtime {

/// The most keys in a path, and the deepest a value may nest under it.
inline constexpr std::size_t MaxDepth = 32;

/// Stands for the server's clock at commit, in milliseconds since 1970, wherever it is written in a value.
Json ServerTimestamp();

/// A path's keys, root first. "a/b/", "/a/b" and "a/b" name one node; "" is the root.
class Path {
public:
    Path() = default;

    /// Refuses an empty key between slashes, a bad key or too many keys.
    static Result<Path> Parse(std::string_view text);

    const std::vector<std::string>& Keys() const { return keys; }
    bool IsRoot() const { return keys.empty(); }
    std::size_t Depth() const { return keys.size(); }
    /// Without its leading or trailing slash.
    std::string Text() const;

    Path Child(std::string key) const;
    /// The root has none.
    std::optional<Path> Parent() const;
    /// The first `depth` keys.
    Path Prefix(std::size_t depth) const;
    /// True for the path itself too.
    bool Contains(const Path& other) const;

    auto operator<=>(const Path&) const = default;

private:
    std::vector<std::string> keys;
};

bool IsValidKey(std::string_view key);

/// Checks a value that a client wants written at `at`: its keys, its depth, its text (no U+0000, which not every store
/// can keep), and that every placeholder is one the server knows.
Status CheckValue(const Path& at, const Json& value);

/// The value as the tree keeps it: nulls gone from maps, and empty maps and arrays gone with them.
Json Normalized(const Json& value);
/// The same, taking the value's parts rather than copying them.
Json Normalized(Json&& value);

/// Replaces each placeholder with the server's clock.
Json WithServerValues(const Json& value, std::int64_t nowMs);

/// The node at `path` below `root`, or null.
Json ValueAt(const Json& root, const Path& path);
/// `root` with the node at `path` replaced by `value` (null removes it), normalized. Maps are made on the way down;
/// a value that is no map on the way becomes one.
Json WithValueAt(Json root, const Path& path, Json value);

/// Below zero, zero or above, as the tree orders values. Numbers go by their doubles, and those that one double stands
/// for by WholeOf.
int CompareValues(const Json& a, const Json& b);
/// A number's whole value exactly: the integer itself, or a real without a fraction within 64 bits; 0 for any other.
std::int64_t WholeOf(const Json& number);

/// A node's children, each with its key, in the order of the node (a map's own order, an array's by index).
using Children = std::vector<std::pair<std::string, Json>>;
Children ChildrenOf(const Json& node);

/// Which children of a node a listener or a read asks for, and in what order. The server serves only the queries that
/// it declares, each with its index.
struct RealtimeQuery {
    /// "$key", "$value", or the name of the child whose value orders them.
    std::string OrderBy = "$key";
    /// Bounds on the ordered value (on the key itself for "$key"), both inclusive.
    std::optional<Json> StartAt;
    std::optional<Json> EndAt;
    /// At most this many from the start, or from the end; 0 for no limit.
    int LimitToFirst = 0;
    int LimitToLast = 0;

    bool operator==(const RealtimeQuery&) const = default;
};
QUORVEL_RECORD(RealtimeQuery, OrderBy, StartAt, EndAt, LimitToFirst, LimitToLast)

/// The children that `query` lets through, in its order.
Children Window(const Json& node, const RealtimeQuery& query);

/// What happened to a listener's window between two of its states.
struct ChildEvent {
    enum class Kind { Added, Changed, Removed };
    Kind kind = Kind::Added;
    std::string key;
    /// The whole direct child, after the change; null for a removal.
    Json value;
};

/// Removals first, then additions in window order, then changes in window order.
std::vector<ChildEvent> Differences(const Children& before, const Children& after);

/// Makes the window, in place, what it is once one child of the node became `value` (null when it went), without the
/// rest of the node: the child leaves, enters again at its place when the query lets it through, and a window over its
/// limit lets its far edge go. Gives what Differences would between the window before and after, at the cost of
/// finding the child's place, whatever the window's size. Nothing, the window left as it was, when only the rest of
/// the node can tell: a full window that lost the child, or whose child moved to its edge, may have children beyond it
/// that now belong in it.
std::optional<std::vector<ChildEvent>> MoveChild(Children& window, const RealtimeQuery& query, const std::string& key,
                                                 const Json& value);

} // namespace quorvel::wire::realtime

// The requests of the tree. Each path is checked against the rules of its place in the tree, for the caller's
// session, before anything is read or written.

namespace quorvel::wire {

/// The node with all below it, or the query's window of its children as a map in the window's order; null when
/// there is nothing there. A failed read is a failed request, never a null.
struct RealtimeNode {
    Json Value;
};
QUORVEL_RECORD(RealtimeNode, Value)

struct RealtimeRead {
    std::string Path;
    std::optional<realtime::RealtimeQuery> Query;
};
QUORVEL_RECORD(RealtimeRead, Path, Query)
QUORVEL_OPERATION(RealtimeRead, RealtimeNode, Reads, Player)

/// Replaces the node; null removes it.
struct RealtimeSet {
    std::string Path;
    Json Value;
};
QUORVEL_RECORD(RealtimeSet, Path, Value)
QUORVEL_OPERATION(RealtimeSet, Nothing, Writes, Player)

/// Sets each child by its path below the node, as one write.
struct RealtimeUpdate {
    std::string Path;
    OrderedMap<std::string, Json> Children;
};
QUORVEL_RECORD(RealtimeUpdate, Path, Children)
QUORVEL_OPERATION(RealtimeUpdate, Nothing, Writes, Player)

struct RealtimePushed {
    std::string Key;
};
QUORVEL_RECORD(RealtimePushed, Key)

/// Adds a child under a key that the server makes: keys made later sort later, on every instance.
struct RealtimePush {
    std::string Path;
    Json Value;
};
QUORVEL_RECORD(RealtimePush, Path, Value)
QUORVEL_OPERATION(RealtimePush, RealtimePushed, Writes, Player)

struct RealtimeCompared {
    bool Committed = false;
    /// The node as it is now: the value written, or the one that stood in the way.
    Json Current;
};
QUORVEL_RECORD(RealtimeCompared, Committed, Current)

/// Writes `Value` only while the node still holds `Expected`: a transaction's one step.
struct RealtimeCompareAndSet {
    std::string Path;
    Json Expected;
    Json Value;
};
QUORVEL_RECORD(RealtimeCompareAndSet, Path, Expected, Value)
QUORVEL_OPERATION(RealtimeCompareAndSet, RealtimeCompared, Writes, Player)

/// Starts a listener of this connection: its events come on the channel "realtime", the whole window first.
struct RealtimeListen {
    std::uint64_t ListenerId = 0;
    std::string Path;
    std::optional<realtime::RealtimeQuery> Query;
};
QUORVEL_RECORD(RealtimeListen, ListenerId, Path, Query)
QUORVEL_OPERATION(RealtimeListen, Nothing, Reads, Player)

struct RealtimeUnlisten {
    std::uint64_t ListenerId = 0;
};
QUORVEL_RECORD(RealtimeUnlisten, ListenerId)
QUORVEL_OPERATION(RealtimeUnlisten, Nothing, Reads, Player)

/// What entered, changed or left a listener's view: an event of the channel "realtime". The first of a listener has
/// `Whole` set and puts every child of the view; an error is the last the listener hears.
struct RealtimeViewChange {
    std::uint64_t ListenerId = 0;
    bool Whole = false;
    /// The children that entered or changed, whole, in the window's order; for a listener of a node with no query,
    /// the node itself under the key "".
    OrderedMap<std::string, Json> Put;
    std::vector<std::string> Removed;
    std::string Error;
    /// More parts of this change follow, each in a frame of its own: a change larger than a frame is sent in parts,
    /// which the client takes as one once the last (without `More`) has come.
    bool More = false;
};
QUORVEL_RECORD(RealtimeViewChange, ListenerId, Whole, Put, Removed, Error, More)

} // namespace quorvel::wire

namespace quorvel::wire::realtime {

/// The server's side of a listener: what it sends when the listened node goes from `before` to `after`; nothing when
/// the listener's view did not change. A listener with no query views the node itself.
std::optional<RealtimeViewChange> ChangeOfView(std::uint64_t listenerId, const std::optional<RealtimeQuery>& query,
                                               const Json& before, const Json& after);
/// ChangeOfView for a listener of a query, between two of its windows.
std::optional<RealtimeViewChange> ChangeOfWindow(std::uint64_t listenerId, const Children& before,
                                                 const Children& after);
/// What a listener of a query hears of those events of its window; nothing when there are none.
std::optional<RealtimeViewChange> ChangeOfEvents(std::uint64_t listenerId, std::vector<ChildEvent> events);
/// The first change a listener hears: its whole view, also when that is empty.
RealtimeViewChange WholeView(std::uint64_t listenerId, const std::optional<RealtimeQuery>& query, const Json& node);
/// WholeView for a listener of a query, from its window.
RealtimeViewChange WholeWindow(std::uint64_t listenerId, const Children& window);

/// The change, encoded, in as few parts as keep each within `most` bytes: one, the change itself, when it fits. The
/// first part holds what left the view and `Whole`; each but the last has `More` set. A single child larger than
/// `most` goes alone in its part.
std::vector<std::string> EncodedParts(const RealtimeViewChange& change, std::size_t most);
/// Takes one part of a change. Gives the whole change once its last part has come, and nothing before; `gathering`
/// holds the parts between.
std::optional<RealtimeViewChange> Gather(std::optional<RealtimeViewChange>& gathering, RealtimeViewChange part);

/// The client's side of a listener: its copy of the view, kept by what the server sends.
class View {
public:
    explicit View(std::optional<RealtimeQuery> query) : query(std::move(query)) {}

    /// Takes a change of the view; gives the child events that it makes, in the order they are to be heard.
    std::vector<ChildEvent> Apply(const RealtimeViewChange& change);

    /// What a value listener hears: the node, or the window as a map in the window's order; null when empty.
    const Json& Value() const { return value; }
    const Children& Entries() const { return entries; }

private:
    std::optional<RealtimeQuery> query;
    Json value;
    Children entries;
};

} // namespace quorvel::wire::realtime
