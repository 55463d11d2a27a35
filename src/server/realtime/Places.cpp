/*
 * Decides from two fixed tables which paths of the realtime tree are records and which queries may
 * be asked of a parent. RecordOf and IsAboveRecords place a path at or below a record, or above
 * one. OrderingsOf, FromTheEnd and Declared look a parent up among the declared queries. Matches
 * compares only as many keys as both sides have, so its callers compare depths themselves.
 */
#include "server/realtime/Places.h"

#include <algorithm>
#include <array>

namespace quorvel::server::realtime {

namespace {

// RecordOf takes the first entry that fits, so the order matters once two patterns can match one
// path.
constexpr std::array Places{
    Place{"users/*"},
    Place{"groups/*"},
    Place{"messages/*/*"},
    Place{"servertime"},
    Place{"teamTournamentLeaderboard/*/*"},
    Place{"dict/*", false},
};

std::size_t DepthOf(std::string_view pattern)
{
    return std::size_t(std::ranges::count(pattern, '/')) + 1;
}

/// Whether the first keys of `path` match the pattern, as far as both go.
bool Matches(std::string_view pattern, const Path& path)
{
    std::size_t depth = 0;
    while (!pattern.empty() && depth < path.Depth()) {
        const std::string_view key = pattern.substr(0, pattern.find('/'));
        if (key != "*" && key != path.Keys()[depth])
            return false;
        // Drops the key and its slash. The last key has no slash, and the minimum keeps the cut
        // within the text: for "servertime" it removes 10 characters, not 11.
        pattern.remove_prefix(std::min(pattern.size(), key.size() + 1));
        ++depth;
    }
    return true;
}

struct Declaration {
    /// The parent's pattern.
    std::string_view parent;
    std::string_view orderBy;
    // Its limit is the most a client may ask for. Declared hands out a copy with the limit that
    // was asked.
    DeclaredQuery answer;
    /// Whether the window is taken from the end.
    bool fromTheEnd = false;
};

constexpr std::array Declarations{
    // The newest messages of a team.
    Declaration{"messages/*", "$key", {Index::Key, {}, 500}, true},
    // The list of teams from a point, and all teams.
    Declaration{"groups", "groupId", {Index::Child, "groupId", 50}},
    Declaration{"groups", "$key", {Index::Key, {}, 50}},
    // A search by name: a range of names.
    Declaration{"groups", "groupName", {Index::Child, "groupName", 50}},
    // A team tournament's board, weakest first.
    Declaration{"teamTournamentLeaderboard/*", "$value", {Index::Value, {}, 500}},
};

} // namespace

std::optional<Record> RecordOf(const Path& path)
{
    // A path below a record gives the record that holds it: messages/7/12/text has depth 4, the
    // pattern 3, so the record is messages/7/12.
    for (const Place& place : Places) {
        const std::size_t depth = DepthOf(place.pattern);
        if (path.Depth() >= depth && Matches(place.pattern, path))
            return Record{place, path.Prefix(depth)};
    }
    return std::nullopt;
}

// True for messages/7, whose records lie one key deeper, and for the empty path, which is above
// every place.
bool IsAboveRecords(const Path& path)
{
    return std::ranges::any_of(Places, [&](const Place& place) {
        return path.Depth() < DepthOf(place.pattern) && Matches(place.pattern, path);
    });
}

std::vector<Ordering> OrderingsOf(const Path& parent)
{
    std::vector<Ordering> orderings;
    for (const Declaration& declared : Declarations) {
        if (DepthOf(declared.parent) != parent.Depth() || !Matches(declared.parent, parent))
            continue;
        // An ordering is listed once even when several declarations share it. "groups" gives
        // three: groupId, $key and groupName.
        if (std::ranges::none_of(orderings, [&](const Ordering& known) { return known.orderBy == declared.orderBy; }))
            orderings.push_back({declared.orderBy, declared.answer.index, declared.answer.child});
    }
    return orderings;
}

// Looks at the parent and the ordering only, not at the limits. A query that is not declared gives
// false.
bool FromTheEnd(const Path& parent, const RealtimeQuery& query)
{
    return std::ranges::any_of(Declarations, [&](const Declaration& declared) {
        return DepthOf(declared.parent) == parent.Depth() && Matches(declared.parent, parent) &&
               declared.orderBy == query.OrderBy && declared.fromTheEnd;
    });
}

Result<DeclaredQuery> Declared(const Path& parent, const RealtimeQuery& query)
{
    for (const Declaration& declared : Declarations) {
        if (DepthOf(declared.parent) != parent.Depth() || !Matches(declared.parent, parent) ||
            query.OrderBy != declared.orderBy)
            continue;
        // A limit is required, and only at the declared end: messages/7 by $key takes LimitToLast
        // from 1 to 500 with LimitToFirst at 0. Asking for 501, for none, or from both ends is
        // refused.
        const int limit = declared.fromTheEnd ? query.LimitToLast : query.LimitToFirst;
        const int other = declared.fromTheEnd ? query.LimitToFirst : query.LimitToLast;
        if (limit <= 0 || limit > declared.answer.limit || other != 0)
            return Error{"A query of " + parent.Text() + " takes at most " + std::to_string(declared.answer.limit) +
                         (declared.fromTheEnd ? " from the end" : " from the start")};
        DeclaredQuery answer = declared.answer;
        answer.limit = limit;
        return answer;
    }
    return Error{"No query of " + parent.Text() + " is ordered by " + query.OrderBy};
}

} // namespace quorvel::server::realtime
