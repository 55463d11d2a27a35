#pragma once

#include "engine/core/Result.h"
#include "wire/Realtime.h"

#include <optional>
#include <string_view>
#include <vector>

// Where the realtime tree keeps what. The tree is stored a record at a time: a record is the node at the depth that
// its place names, kept whole in one row (users/<id>, groups/<gid>, messages/<gid>/<push id>), and everything below
// a record lives inside it. Writes above a record's depth (removing messages/<gid>, say) reach each record below.
// Only the queries declared here are served, each with the index that answers it.

namespace quorvel::server::realtime {

using wire::realtime::Path;
using wire::realtime::RealtimeQuery;

/// The sort key that an index keeps for each record of a query's parent.
enum class Index {
    /// The record's own key.
    Key,
    /// The record's value, for records that are plain values.
    Value,
    /// One child of the record.
    Child,
};

struct Place {
    /// The path with "*" for any key, such as "groups/*".
    std::string_view pattern;
    /// False for a place that players only read (the word meanings, served from their file).
    bool writable = true;
};

/// The place whose records hold `path`, with the record's path; nothing for a path outside the tree's places.
struct Record {
    Place place;
    /// The record's own path: `path` itself, or the ancestor of it at the place's depth.
    Path path;
};
std::optional<Record> RecordOf(const Path& path);
/// Whether `path` lies above the records of some place, so that a write there reaches the records below.
bool IsAboveRecords(const Path& path);

/// How a declared query is answered.
struct DeclaredQuery {
    Index index = Index::Key;
    /// The child that the index keeps, for Index::Child.
    std::string_view child;
    /// The most records that one answer holds.
    int limit = 0;
};
/// An ordering that the records below `parent` are indexed by, for its declared queries.
struct Ordering {
    /// "$key", "$value", or the child's name, as a query names it.
    std::string_view orderBy;
    Index index = Index::Key;
    std::string_view child;
};
/// Every ordering of `parent`'s declared queries, each once.
std::vector<Ordering> OrderingsOf(const Path& parent);
/// Whether a declared query of `parent` takes its window from the end.
bool FromTheEnd(const Path& parent, const RealtimeQuery& query);

/// Refuses, with the reason, any query of `parent` that is not declared.
Result<DeclaredQuery> Declared(const Path& parent, const RealtimeQuery& query);

} // namespace quorvel::server::realtime
