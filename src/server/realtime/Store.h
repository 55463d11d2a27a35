#pragma once

#include "server/Bounds.h"
#include "server/Outcome.h"
#include "server/db/Sql.h"
#include "server/db/Tree.h"
#include "server/realtime/Places.h"
#include "server/realtime/Rules.h"
#include "wire/NameFilter.h"
#include "wire/Realtime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The tree's reads and writes inside one transaction, over the records of db/Tree.h: a write is a list of nodes to
// set, which it turns into the records it reaches, checks with the rules, stamps with the server's clock and writes
// with their index rows. Each record that changed becomes a change of the change table, so that every instance's
// listeners hear it in commit order.

namespace quorvel::server::realtime {

/// The kind of the change table's rows that the tree writes.
inline constexpr std::string_view ChangeKind = "realtime";

/// The feed's subject of the changes to the records below `parent`.
std::string SubjectOf(const Path& parent);

/// A record as a write left it, for the change table: the record's parent (as a subject) and its body.
///
/// The change table keeps what the write changed, so that a write costs the same in a large record as in a small one:
/// the nodes that it set inside the record, when it set no more than those, or else the record whole (made, replaced,
/// or removed). A reader holds the record as it stood, or the part of it that it follows, and applies the change to
/// that (AppliedAt).
struct RecordChange {
    Path record;
    /// The record as the write left it, null when it is gone. Read back from the change table, only for a whole change;
    /// also null for a change that the write made in the record's stored text (Store::Unchecked).
    Json value;
    /// Whether the change gives the record whole; else `sets` holds it.
    bool whole = true;
    /// The nodes set inside the record, by their paths below it, in order, their values as the tree keeps them.
    std::vector<std::pair<Path, Json>> sets;
};
/// The change table's body of a record's change, and back.
std::string BodyOf(const RecordChange& change);
std::optional<RecordChange> ChangeOf(std::string_view subject, std::string_view body);
/// What the node at `at` below the record is once the change is applied to it, `node` being what it was.
Json AppliedAt(const Json& node, const Path& at, const RecordChange& change);
/// What the change makes of the node at `at` below the record, as far as the change alone tells: nothing when it
/// leaves the node as it was, and also nothing, with `known` false, when only the node's former value would tell.
std::optional<Json> SetAt(const RecordChange& change, const Path& at, bool& known);

/// The sort key of a record for one ordering of its parent.
db::TreeSortKey SortKeyOf(const Json& value);
/// The index rows of a record, one for each ordering of its parent but the one by key.
std::vector<db::TreeIndexEntry> IndexOf(const Path& record, const Json& value);
/// The same, from the record's stored text; nothing when the text is broken.
std::optional<std::vector<db::TreeIndexEntry>> IndexOfText(const Path& record, std::string_view text);
/// The orderings that the record has index rows for.
std::vector<std::string> IndexedOrderings(const Path& record);

/// Asks the rules about the records that a write would leave; nothing when all are allowed.
using Check = std::function<Refusal(std::span<const RecordWrite> writes)>;

/// Reads and writes the tree within the transaction it is given.
class Store {
public:
    Store(db::Transaction& transaction, db::Kind kind) : transaction(transaction), kind(kind) {}

    /// The node with all below it, or the query's window as a map in its order; null when there is nothing.
    Outcome<Json> Read(const Path& path, const std::optional<RealtimeQuery>& query);
    /// What Read gives, as JSON text. A query's window is put together from the records' stored text, without
    /// reading it through.
    Outcome<std::string> ReadText(const Path& path, const std::optional<RealtimeQuery>& query);
    /// The record's value, or null; locked until the transaction ends with `forUpdate`.
    Result<Json> RecordValue(const Path& record, bool forUpdate = false);

    /// Sets each node to its value (null removes it), in order, as one write: every record reached is checked with
    /// `check` before anything is written. `{".sv":"timestamp"}` becomes `nowMs`. Gives the records that changed.
    Outcome<std::vector<RecordChange>> Write(std::span<const std::pair<Path, Json>> sets, const Check& check,
                                             std::int64_t nowMs);

    /// Notes a record whose key db::NextPushKey just made, which is not read before it is written: should another have
    /// taken its key all the same, the write fails rather than replace it.
    void Fresh(Path record) { fresh = std::move(record); }
    /// Notes a record's value as this transaction just read it, so that a rule's look at it asks the database no
    /// more; until this store writes it.
    void Known(Path record, Json value) { known.emplace(std::move(record), std::move(value)); }
    /// Reads the record in the statement of the next window read, so that it is then known, as with Known; and, when
    /// given, the player's role in the backend group, which KnownRole then answers.
    void ReadBeside(Path record, std::string group = {}, std::string player = {})
    {
        beside = std::move(record);
        besideRole = {std::move(group), std::move(player)};
    }
    /// The role that the last window read beside, when it was of that group and player: nothing for one who is no
    /// member; unset when it is not known.
    std::optional<std::optional<std::string>> KnownRole(std::string_view group, std::string_view player) const
    {
        if (knownRole && knownRole->group == group && knownRole->player == player)
            return knownRole->role;
        return std::nullopt;
    }
    /// Holds the writes of a player to the bounds: a record that a write would leave larger than its place's bound
    /// (and larger than it was), or a push into a node inside a record that holds the most children already, is
    /// refused. The server's own writes are not held.
    void Bound(const Bounds& bounds) { this->bounds = &bounds; }
    /// Notes the node inside a record that the write pushes a child into, for its bound.
    void PushInto(Path list) { pushedInto = std::move(list); }
    /// Names the records that the check allows whatever they hold (all of them when there is no check). A write that
    /// sets only nodes inside such records changes them in their stored text, without reading them through, so that
    /// it costs the same in a large record as in a small one.
    void Unchecked(std::function<bool(const Path&)> allowed) { unchecked = std::move(allowed); }
    /// The bytes of the records that the last Write wrote.
    std::size_t Written() const { return written; }

private:
    /// Each record of the query's window, by its key, as JSON text, in the window's order.
    Outcome<std::vector<std::pair<std::string, std::string>>> WindowRows(const Path& path, const RealtimeQuery& query);
    struct Touched {
        Path record;
        Json before;
        Json after;
        /// What the write set inside the record, until it reaches the record whole.
        bool whole = false;
        std::vector<std::pair<Path, Json>> sets;
    };
    Outcome<Json> ReadAbove(const Path& path);
    /// Splits a value set above the records into the records it holds; gives the first node that lies in no place.
    std::optional<Path> Decompose(const Path& at, const Json& value, std::vector<std::pair<Path, Json>>& records);
    /// Write's way for sets inside records that no rule looks at: nothing when the write takes the other way, before
    /// anything is written.
    Outcome<std::optional<std::vector<RecordChange>>> WriteInText(std::span<const std::pair<Path, Json>> sets,
                                                                  bool checked, std::int64_t nowMs);
    /// The entry of `record`, read and locked the first time; good until the next call.
    Result<Touched*> Touch(std::vector<Touched>& touched, const Path& record);

    db::Transaction& transaction;
    db::Kind kind;
    std::optional<Path> fresh;
    std::optional<std::pair<Path, Json>> known;
    std::optional<Path> beside;
    struct Role {
        std::string group;
        std::string player;
        std::optional<std::string> role;
    };
    Role besideRole;
    std::optional<Role> knownRole;
    const Bounds* bounds = nullptr;
    std::optional<Path> pushedInto;
    std::function<bool(const Path&)> unchecked;
    std::size_t written = 0;
};

/// The most bytes that a record at `record` may hold as JSON text, or nothing for a place with no bound of its own.
std::optional<std::size_t> RecordBound(const Bounds& bounds, const Path& record);

/// Sets each node to its value as the server itself, which no rule holds back, and notes the records that changed for
/// the change table, so that every instance's listeners hear them.
Status WriteAsServer(db::Transaction& transaction, db::Kind kind, std::span<const std::pair<Path, Json>> sets,
                     std::int64_t nowMs);

/// The most records that a read without a query may gather from above the records.
inline constexpr std::size_t MostRecordsRead = 1000;
/// The most records that one write may reach.
inline constexpr std::size_t MostRecordsWritten = 5000;

/// The newest messages of a team's chat that the game reads, and that the rules look through.
inline constexpr int ChatWindow = 500;

/// The server's own Facts, over the transaction.
class StoreFacts final : public Facts {
public:
    /// Without `names`, no text is offensive.
    StoreFacts(Store& store, db::Transaction& transaction, std::int64_t nowMs, const wire::NameOffensive* names)
        : store(store), transaction(transaction), nowMs(nowMs), names(names)
    {}
    Result<Json> Record(const Path& record) override { return store.RecordValue(record); }
    Result<std::optional<std::string>> GroupRole(std::string_view groupId, std::string_view player) override;
    Result<std::int64_t> Brilliance(std::string_view player) override;
    Result<bool> GroupExists(std::string_view groupId) override;
    Result<std::int64_t> GroupMemberCount(std::string_view groupId) override;
    Result<std::optional<std::int64_t>> ApplicationMade(std::string_view groupId, std::string_view player) override;
    Result<Json> NewestMessages(std::string_view groupId) override;
    std::int64_t NowMs() const override { return nowMs; }
    bool IsOffensive(std::string_view text) const override { return names && names->IsContainsNameOffensive(text); }

private:
    Store& store;
    db::Transaction& transaction;
    std::int64_t nowMs;
    const wire::NameOffensive* names;
};

} // namespace quorvel::server::realtime
