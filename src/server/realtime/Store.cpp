/*
 * Reads and writes the realtime tree over database rows that each hold one record as JSON text,
 * inside the caller's transaction. A read resolves to a query window, a node inside one record, or
 * a parent put together from the records below it. A write first tries to edit the stored text in
 * place; otherwise it loads the records it touches, asks the check, measures every result and only
 * then writes rows and index entries. Both ways return RecordChange values, which BodyOf and
 * ChangeOf carry as messages and AppliedAt and SetAt apply to a single node.
 */
#include "server/realtime/Store.h"

#include "engine/data/Record.h"
#include "server/db/Groups.h"
#include "server/groups/Groups.h"
#include "server/realtime/RecordText.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel::server::realtime {
namespace {

using wire::Errors::BadRequest;
using wire::Errors::Forbidden;

wire::Fault NoSuchPlace(const Path& path)
{
    return Refuse(Forbidden, fmt::format("Permission denied at {}: no such place", path.Text()));
}

/// `path` as seen from `base`, which holds it.
Path Below(const Path& base, const Path& path)
{
    // Copies the keys past the depth of `base` without comparing the ones before it, so the caller
    // must know that `base` holds `path`. From users/u1, the path users/u1/name/first becomes
    // name/first, and users/u1 itself becomes the root.
    Path relative;
    for (std::size_t at = base.Depth(); at < path.Depth(); ++at)
        relative = relative.Child(path.Keys()[at]);
    return relative;
}

/// One node set inside a record: its path below the record, and its value.
struct SetBody {
    std::string At;
    Json Value;
};
QUORVEL_RECORD(SetBody, At, Value)

/// A whole change names its record by `Key` and has its value; one of nodes inside the record names it by `Of` and has
/// them. A reader that knows only whole changes finds no record in the second kind, and passes it over rather than
/// take the record for gone.
struct ChangeBody {
    std::string Key;
    Json Value;
    std::string Of;
    std::optional<std::vector<SetBody>> Sets;
};
QUORVEL_RECORD(ChangeBody, Key, Value, Of, Sets)

} // namespace

std::string SubjectOf(const Path& parent)
{
    // The parent groups gives the subject /groups. ChangeOf demands this slash and cuts it off
    // again before it parses the path.
    return "/" + parent.Text();
}

std::string BodyOf(const RecordChange& change)
{
    if (change.whole)
        return ToJson(ChangeBody{.Key = change.record.Keys().back(), .Value = change.value});
    std::vector<SetBody> sets;
    sets.reserve(change.sets.size());
    for (const auto& [at, value] : change.sets)
        sets.push_back({.At = at.Text(), .Value = value});
    // Sets is filled in even when the list is empty, because its presence, not its length, tells
    // ChangeOf that the change is a partial one.
    return ToJson(ChangeBody{.Of = change.record.Keys().back(), .Sets = std::move(sets)});
}

// Reverses SubjectOf and BodyOf. Nothing comes back when the subject lacks its slash, when the
// subject or the body does not parse, or when the record's key or the path of a set is not usable;
// one bad set discards the whole change.
std::optional<RecordChange> ChangeOf(std::string_view subject, std::string_view body)
{
    if (!subject.starts_with('/'))
        return std::nullopt;
    const Result<Path> parent = Path::Parse(subject.substr(1));
    Result<ChangeBody> read = FromJson<ChangeBody>(body);
    if (!parent || !read)
        return std::nullopt;
    const std::string& key = read->Sets ? read->Of : read->Key;
    if (!wire::realtime::IsValidKey(key))
        return std::nullopt;
    RecordChange change{.record = parent->Child(key), .value = read->Value};
    if (read->Sets) {
        change.whole = false;
        for (const SetBody& set : *read->Sets) {
            Result<Path> at = Path::Parse(set.At);
            // A set of the record itself belongs in a whole change, so a root path among the
            // partial sets makes the body invalid.
            if (!at || at->IsRoot())
                return std::nullopt;
            change.sets.emplace_back(*std::move(at), set.Value);
        }
    }
    return change;
}

// Gives the node at `at` as it stands after the change, when `node` is its value before. `at` is a
// path below the record, as the paths of the sets are, so the two can be compared directly.
Json AppliedAt(const Json& node, const Path& at, const RecordChange& change)
{
    if (change.whole)
        return wire::realtime::ValueAt(change.value, at);
    Json result = node;
    // The sets apply in order, each to the result of the one before. For the node a, a set of a/b
    // puts its value at b within the node; for the node a/b, a set of a replaces the node with
    // what the new value holds at b. A set on another branch leaves it alone.
    for (const auto& [set, value] : change.sets) {
        if (set.Contains(at))
            result = wire::realtime::ValueAt(value, Below(set, at));
        else if (at.Contains(set))
            result = wire::realtime::WithValueAt(std::move(result), Below(at, set), value);
    }
    return wire::realtime::Normalized(result);
}

// Does the work of AppliedAt for a caller that does not hold the old value. Nothing with `known`
// true means that the change leaves the node alone; nothing with `known` false means that the node
// changed but its new value cannot be told from the change.
std::optional<Json> SetAt(const RecordChange& change, const Path& at, bool& known)
{
    known = true;
    if (change.whole)
        return wire::realtime::ValueAt(change.value, at);
    std::optional<Json> result;
    for (const auto& [set, value] : change.sets) {
        if (set.Contains(at)) {
            result = wire::realtime::ValueAt(value, Below(set, at));
        } else if (at.Contains(set)) {
            // Only part of the node is set here and no earlier set gave the rest, so the old value
            // would be needed. After a set that covers the node, the same partial set can simply
            // be laid over the result.
            if (!result) {
                known = false;
                return std::nullopt;
            }
            result = wire::realtime::WithValueAt(*std::move(result), Below(at, set), value);
        }
    }
    if (result)
        result = wire::realtime::Normalized(*result);
    return result;
}

// Each type gets its own kind: 0 for null, 1 for a flag, 2 for a number, 3 for text and 4 for maps
// and arrays, which are represented by their JSON text. A true flag becomes kind 1 with number
// 1.0.
db::TreeSortKey SortKeyOf(const Json& value)
{
    if (value.IsNull())
        return {.kind = 0};
    if (const auto flag = value.AsBool())
        return {.kind = 1, .number = *flag ? 1.0 : 0.0};
    if (const auto number = value.AsReal())
        return {.kind = 2, .number = *number, .whole = wire::realtime::WholeOf(value)};
    if (const std::string* text = value.AsText())
        return {.kind = 3, .text = *text};
    return {.kind = 4, .text = value.Dump()};
}

// Builds one entry for each declared ordering of the parent, apart from the one by key.
// IndexOfText must give the same entries for the same value, since both ways of writing fill the
// same index.
std::vector<db::TreeIndexEntry> IndexOf(const Path& record, const Json& value)
{
    std::vector<db::TreeIndexEntry> index;
    const std::optional<Path> parent = record.Parent();
    if (!parent)
        return index;
    for (const Ordering& ordering : OrderingsOf(*parent)) {
        // The records' own index answers a query by key.
        if (ordering.index == Index::Key)
            continue;
        index.push_back({std::string(ordering.orderBy), ordering.index == Index::Value
                                                            ? SortKeyOf(value)
                                                            : SortKeyOf(value[std::string(ordering.child)])});
    }
    return index;
}

// Parses only the members that the orderings sort by, so a large record need not be read whole for
// its index. Nothing comes back when one of those parts is not valid JSON.
std::optional<std::vector<db::TreeIndexEntry>> IndexOfText(const Path& record, std::string_view text)
{
    std::vector<db::TreeIndexEntry> index;
    const std::optional<Path> parent = record.Parent();
    if (!parent)
        return index;
    for (const Ordering& ordering : OrderingsOf(*parent)) {
        if (ordering.index == Index::Key)
            continue;
        const std::optional<std::string_view> part =
            ordering.index == Index::Value ? std::optional(text) : MemberText(text, ordering.child);
        // Stays null when the record has no such member, so the record still gets an entry for
        // that ordering, with kind 0.
        Json value;
        if (part) {
            Result<Json> parsed = Json::Parse(*part);
            if (!parsed)
                return std::nullopt;
            value = *std::move(parsed);
        }
        index.push_back({std::string(ordering.orderBy), SortKeyOf(value)});
    }
    return index;
}

std::vector<std::string> IndexedOrderings(const Path& record)
{
    std::vector<std::string> orderings;
    // Only the names of the orderings are kept, and these depend on the record's place and not on
    // its value, so a null value will do.
    for (db::TreeIndexEntry& entry : IndexOf(record, Json{}))
        orderings.push_back(std::move(entry.ordering));
    return orderings;
}

Result<Json> Store::RecordValue(const Path& record, bool forUpdate)
{
    // A read for update passes over the remembered value and goes to the database, so that a write
    // starts from the row itself.
    if (known && !forUpdate && known->first == record)
        return known->second;
    const Result<std::optional<std::string>> row = db::ReadTreeRecord(transaction, kind, record.Text(), forUpdate);
    if (!row)
        return Error{row.Message()};
    // An absent record reads as null and not as an error, which lets callers treat missing and
    // null alike.
    if (!*row)
        return Json{};
    return Json::Parse(**row);
}

Outcome<std::vector<std::pair<std::string, std::string>>> Store::WindowRows(const Path& path,
                                                                            const RealtimeQuery& query)
{
    // The query has to match an ordering declared for this path. One that does not is the caller's
    // mistake and is answered with BadRequest, unlike the database faults further down.
    const Result<DeclaredQuery> declared = Declared(path, query);
    if (!declared)
        return Refuse(BadRequest, declared.Message());
    // A bound of 42 on a query by key becomes kind 3 with the text "42", while on any other
    // ordering SortKeyOf makes it kind 2 with the number 42.
    const auto bound = [&](const std::optional<Json>& value) -> std::optional<db::TreeSortKey> {
        if (!value)
            return std::nullopt;
        // A key bound is a key: text, whatever it was written as.
        if (declared->index == Index::Key)
            return db::TreeSortKey{.kind = 3, .text = value->AsText() ? *value->AsText() : value->Dump()};
        return SortKeyOf(*value);
    };
    // The outer optional tells whether the window query answered at all, the inner one whether
    // there was a record or a role. An answered but empty inner value is worth keeping: it is
    // known to be absent.
    std::optional<std::optional<std::string>> besideValue;
    std::optional<std::optional<std::string>> roleValue;
    Result<std::vector<std::pair<std::string, std::string>>> rows =
        db::ReadTreeWindow(transaction,
                           {.parent = path.Text(),
                            .ordering = query.OrderBy,
                            .startAt = bound(query.StartAt),
                            .endAt = bound(query.EndAt),
                            .limit = declared->limit,
                            .fromTheEnd = FromTheEnd(path, query),
                            .alsoRead = beside ? beside->Text() : std::string(),
                            .alsoRoleGroup = beside ? besideRole.group : std::string(),
                            .alsoRolePlayer = beside ? besideRole.player : std::string()},
                           &besideValue, &roleValue);
    if (!rows)
        return DatabaseFault();
    if (beside && besideValue) {
        Result<Json> value = *besideValue ? Json::Parse(**besideValue) : Result<Json>(Json{});
        if (!value)
            return DatabaseFault();
        Known(*std::move(beside), *std::move(value));
    }
    if (roleValue)
        knownRole = Role{.group = besideRole.group, .player = besideRole.player, .role = *std::move(roleValue)};
    // The extra record and role are asked for with one window only. Moving the path out above
    // leaves `beside` still engaged, so it has to be reset here or the next window would ask again
    // with a moved-from path.
    beside.reset();
    besideRole = {};
    return *std::move(rows);
}

Outcome<std::string> Store::ReadText(const Path& path, const std::optional<RealtimeQuery>& query)
{
    // Without a query there is no gain in joining texts, so the node is read as a value and
    // dumped.
    if (!query) {
        const Outcome<Json> node = Read(path, query);
        if (!node)
            return node.Fault();
        return node->Dump();
    }
    const Outcome<std::vector<std::pair<std::string, std::string>>> rows = WindowRows(path, *query);
    if (!rows)
        return rows.Fault();
    if (rows->empty())
        return std::string("null");
    // Two for the braces, and four a row for the key's quotes, the colon and the comma. One row
    // with key a and text 1 reserves 8 for the 7 characters of {"a":1}. Escapes in a key may need
    // more, and the string then grows.
    std::size_t size = 2;
    for (const auto& [key, text] : *rows)
        size += key.size() + text.size() + 4;
    std::string window;
    window.reserve(size);
    window += '{';
    for (const auto& [key, text] : *rows) {
        // Written by the store, from a value it had read and checked: JSON as it stands.
        if (text.empty())
            return DatabaseFault();
        // Anything past the opening brace means that a member has been written already, so the
        // first one gets no comma.
        if (window.size() > 1)
            window += ',';
        window += ToJson(key);
        window += ':';
        window += text;
    }
    window += '}';
    return window;
}

Outcome<Json> Store::Read(const Path& path, const std::optional<RealtimeQuery>& query)
{
    if (query) {
        const Outcome<std::vector<std::pair<std::string, std::string>>> rows = WindowRows(path, *query);
        if (!rows)
            return rows.Fault();
        Json::Object window;
        window.reserve(rows->size());
        for (const auto& [key, text] : *rows) {
            Result<Json> value = Json::Parse(text);
            if (!value)
                return DatabaseFault();
            window.emplace_back(key, *std::move(value));
        }
        // An empty window is null and not an empty map, matching the "null" that ReadText returns
        // for it.
        return window.empty() ? Json{} : Json(std::move(window));
    }
    // The whole record is loaded even for a deeper path, and the node is then picked out of it.
    // For the record itself, Below gives the root and the value comes back entire.
    if (const std::optional<Record> record = RecordOf(path)) {
        const Result<Json> value = RecordValue(record->path);
        if (!value)
            return DatabaseFault();
        return wire::realtime::ValueAt(*value, Below(record->path, path));
    }
    if (IsAboveRecords(path))
        return ReadAbove(path);
    return NoSuchPlace(path);
}

Outcome<Json> Store::ReadAbove(const Path& path)
{
    // The read takes no part in a later write, so it is made without the update flag that Write
    // passes for the same call.
    const Result<std::vector<db::TreeRecord>> records = db::ReadTreeRecordsBelow(transaction, kind, path.Text(), false);
    if (!records)
        return DatabaseFault();
    // The count is tested before any row is parsed, so an oversized parent costs no JSON work.
    if (records->size() > MostRecordsRead)
        return Refuse(BadRequest, fmt::format("{} holds more than {} records: read it through a query", path.Text(),
                                              MostRecordsRead));
    Json node;
    for (const db::TreeRecord& record : *records) {
        const Result<Path> at = Path::Parse(record.path);
        Result<Json> value = Json::Parse(record.value);
        if (!at || !value)
            return DatabaseFault();
        // Each record is hung into the node at its path relative to `path`: reading messages/g1,
        // the record messages/g1/m1 lands at m1. With no records the node stays null.
        node = wire::realtime::WithValueAt(std::move(node), Below(path, *at), *std::move(value));
    }
    return node;
}

// Splits a value set above the records into one entry per record, and returns the first path that
// cannot be written, or nothing when all of it fits. On failure `records` may hold a part of the
// value, so the caller must drop it.
std::optional<Path> Store::Decompose(const Path& at, const Json& value, std::vector<std::pair<Path, Json>>& records)
{
    if (value.IsNull())
        return std::nullopt;
    // The test for equality stops the descent exactly at a record. Set at users, the value
    // {"u1":{"a":1},"u2":{"a":2}} gives the records users/u1 and users/u2.
    if (const std::optional<Record> record = RecordOf(at); record && record->path == at) {
        records.emplace_back(at, value);
        return std::nullopt;
    }
    // Only a map holds records: an array there could not read back as one, nor a placeholder as the server's value.
    if (!IsAboveRecords(at) || !value.AsObject() || std::ranges::any_of(*value.AsObject(), [](const auto& child) {
            return !wire::realtime::IsValidKey(child.first);
        }))
        return at;
    for (const auto& [key, child] : wire::realtime::ChildrenOf(value)) {
        if (std::optional<Path> outside = Decompose(at.Child(key), child, records))
            return outside;
    }
    return std::nullopt;
}

// Finds or loads the one entry that a record has in this write, so that several sets of a record
// build on each other. The pointer goes into the vector and holds only until the next call, which
// may make the vector grow.
Result<Store::Touched*> Store::Touch(std::vector<Touched>& touched, const Path& record)
{
    const auto found = std::ranges::find(touched, record, &Touched::record);
    if (found != touched.end())
        return &*found;
    // The fresh record is taken as absent without asking the database. Its entry starts as null on
    // both sides and counts as a whole change from the outset.
    if (fresh && record == *fresh) {
        touched.push_back({record, Json{}, Json{}, true});
        return &touched.back();
    }
    Result<Json> before = RecordValue(record, true);
    if (!before)
        return Error{before.Message()};
    touched.push_back({record, *before, *before});
    return &touched.back();
}

// Tries the cheap way: editing the stored text without parsing the record. It returns a fault, the
// changes it made, or an empty optional when Write must take the long way. It gives up only before
// its first write, so the long way starts from untouched rows.
Outcome<std::optional<std::vector<RecordChange>>> Store::WriteInText(std::span<const std::pair<Path, Json>> sets,
                                                                     bool checked, std::int64_t nowMs)
{
    const std::optional<std::vector<RecordChange>> otherWay;
    // The rules and the limit on pushes both need to see values, which this way never builds. With
    // a check, it goes on only if `unchecked` can vouch for every record.
    if (sets.empty() || (checked && !unchecked) || (bounds && pushedInto))
        return otherWay;
    struct Entry {
        Path record;
        std::string before;
        std::string after;
        std::vector<std::pair<Path, Json>> sets;
        std::vector<db::TreeIndexEntry> index;
    };
    std::vector<Entry> entries;
    for (const auto& [path, value] : sets) {
        const std::optional<Record> record = RecordOf(path);
        if (!record || record->path == path || (fresh && record->path == *fresh) ||
            (checked && !unchecked(record->path)))
            return otherWay;
        auto entry = std::ranges::find(entries, record->path, &Entry::record);
        // Sets of the same record share one entry, so its row is read once and written once.
        if (entry == entries.end())
            entry = entries.insert(entries.end(), Entry{.record = record->path});
        // WithTextAt wants a normalized value, and the placeholders must have become real values
        // before the text is stored. The same resolved values go out later in the change.
        entry->sets.emplace_back(Below(record->path, path),
                                 wire::realtime::Normalized(wire::realtime::WithServerValues(value, nowMs)));
    }
    for (Entry& entry : entries) {
        Result<std::optional<std::string>> row = db::ReadTreeRecord(transaction, kind, entry.record.Text(), true);
        if (!row)
            return DatabaseFault();
        // A record that is not there yet is made whole, and one that a write removes is removed whole.
        if (!*row || **row == "null")
            return otherWay;
        entry.before = **std::move(row);
        entry.after = entry.before;
        // Each set works on the text left by the one before it. An empty result means that the
        // record would vanish, which needs a removal and not a rewrite.
        for (const auto& [at, value] : entry.sets) {
            std::optional<std::string> next = WithTextAt(entry.after, at, value);
            if (!next || next->empty())
                return otherWay;
            entry.after = *std::move(next);
        }
    }

    // Every record is measured before any is written, so that a refusal leaves all as it was.
    std::erase_if(entries, [](const Entry& entry) { return entry.after == entry.before; });
    // Counts the bytes of the texts to be stored, and stays 0 when every record came out
    // unchanged.
    written = 0;
    for (Entry& entry : entries) {
        // Being over the bound is refused only if the record also grows. With a bound of 100,
        // going from 90 to 101 or from 120 to 121 bytes is refused, while going from 120 to 110
        // passes.
        if (const std::optional<std::size_t> bound = bounds ? RecordBound(*bounds, entry.record) : std::nullopt;
            bound && entry.after.size() > *bound && entry.after.size() > entry.before.size())
            return Refuse(BadRequest,
                          fmt::format("{} would hold {} bytes, more than the {} that a record there may hold",
                                      entry.record.Text(), entry.after.size(), *bound));
        std::optional<std::vector<db::TreeIndexEntry>> index = IndexOfText(entry.record, entry.after);
        if (!index)
            return DatabaseFault();
        entry.index = *std::move(index);
        written += entry.after.size();
    }
    // The remembered value is out of date once its record is written, so a later RecordValue must
    // ask the database again.
    if (known && std::ranges::find(entries, known->first, &Entry::record) != entries.end())
        known.reset();
    std::vector<RecordChange> changes;
    changes.reserve(entries.size());
    for (Entry& entry : entries) {
        const std::string parent = entry.record.Parent() ? entry.record.Parent()->Text() : std::string();
        if (!db::WriteTreeRecord(transaction, entry.record.Text(), parent, entry.record.Keys().back(), entry.after,
                                 entry.index))
            return DatabaseFault();
        changes.push_back({.record = entry.record, .whole = false, .sets = std::move(entry.sets)});
    }
    return std::optional(std::move(changes));
}

Outcome<std::vector<RecordChange>> Store::Write(std::span<const std::pair<Path, Json>> sets, const Check& check,
                                                std::int64_t nowMs)
{
    std::vector<Touched> touched;
    // All sets are validated before the first database call, so a bad value in the last set stops
    // the earlier ones too.
    for (const auto& [path, value] : sets) {
        if (const Status valid = wire::realtime::CheckValue(path, value); !valid)
            return Refuse(BadRequest, valid.Message());
    }
    // An empty check means that no rules apply, so the text can be edited without asking
    // `unchecked`.
    Outcome<std::optional<std::vector<RecordChange>>> inText = WriteInText(sets, bool(check), nowMs);
    if (!inText)
        return inText.Fault();
    if (*inText)
        return std::move(**inText);
    for (const auto& [path, value] : sets) {
        if (const std::optional<Record> record = RecordOf(path)) {
            // The entry already holds what earlier sets in this call made of the record, so the
            // new value is laid over that and not over the stored one.
            const Result<Touched*> entry = Touch(touched, record->path);
            if (!entry)
                return DatabaseFault();
            (*entry)->after = wire::realtime::WithValueAt(std::move((*entry)->after), Below(record->path, path), value);
            // Setting the record itself makes the change whole for good: later sets inside it
            // still alter `after` but are no longer listed one by one.
            if (path == record->path)
                (*entry)->whole = true;
            else if (!(*entry)->whole)
                (*entry)->sets.emplace_back(Below(record->path, path), value);
            continue;
        }
        if (!IsAboveRecords(path))
            return NoSuchPlace(path);
        std::vector<std::pair<Path, Json>> records;
        // The value is normalized first, so that Decompose judges the tree in the form in which it
        // will be stored.
        if (const std::optional<Path> outside = Decompose(path, wire::realtime::Normalized(value), records))
            return NoSuchPlace(*outside);
        const Result<std::vector<db::TreeRecord>> below =
            db::ReadTreeRecordsBelow(transaction, kind, path.Text(), true);
        if (!below)
            return DatabaseFault();
        // A stored record that the new value sets again counts twice: replacing three records by
        // three of the same names adds 6.
        if (below->size() + records.size() + touched.size() > MostRecordsWritten)
            return Refuse(BadRequest, fmt::format("A write may reach at most {} records", MostRecordsWritten));
        // A set above the records replaces everything below it, so all stored records there are
        // first marked as removed and the loop after this one brings back those that the value
        // names. If groups holds a and b and is set to b and c, then a goes, b is replaced and c
        // is made. In the reverse order, b would be lost.
        for (const db::TreeRecord& row : *below) {
            const Result<Path> at = Path::Parse(row.path);
            if (!at)
                return DatabaseFault();
            const Result<Touched*> entry = Touch(touched, *at);
            if (!entry)
                return DatabaseFault();
            (*entry)->after = Json{};
            (*entry)->whole = true;
        }
        for (auto& [at, recordValue] : records) {
            const Result<Touched*> entry = Touch(touched, at);
            if (!entry)
                return DatabaseFault();
            (*entry)->after = wire::realtime::Normalized(recordValue);
            (*entry)->whole = true;
        }
    }

    if (check) {
        // Lent to the rules and taken back, rather than copied: a record may be large.
        std::vector<RecordWrite> writes;
        writes.reserve(touched.size());
        for (Touched& entry : touched)
            writes.push_back({entry.record, std::move(entry.before), std::move(entry.after)});
        Refusal refused = check(writes);
        // The values are put back in the same order in which they were lent. The steps below
        // compare `before` with `after`, and would find them empty otherwise.
        for (std::size_t at = 0; at < touched.size(); ++at) {
            touched[at].before = std::move(writes[at].before);
            touched[at].after = std::move(writes[at].after);
        }
        if (refused)
            return *refused;
    }

    if (bounds && pushedInto) {
        const std::optional<Record> record = RecordOf(*pushedInto);
        // A push to a place that is not inside a record finds no entry and is not counted here.
        const auto entry = record ? std::ranges::find(touched, record->path, &Touched::record) : touched.end();
        if (entry != touched.end()) {
            // Counts the children that the list had before this write. With a limit of 3, a push
            // onto 2 children passes and leaves 3, and the next one is refused.
            const std::size_t children =
                wire::realtime::ChildrenOf(wire::realtime::ValueAt(entry->before, Below(entry->record, *pushedInto)))
                    .size();
            if (children >= bounds->pushListChildren)
                return Refuse(BadRequest, fmt::format("{} holds {} children, the most that pushes add to",
                                                      pushedInto->Text(), bounds->pushListChildren));
        }
    }

    // Every record is measured before any is written, so that a refusal leaves all as it was.
    struct Made {
        // Points into `touched`, which must not grow from here on.
        Touched* entry;
        Json after;
        std::string text;
    };
    std::vector<Made> made;
    made.reserve(touched.size());
    for (Touched& entry : touched) {
        // Only what the write set may hold a placeholder: what was stored holds none.
        bool placeholders = entry.whole;
        if (!entry.whole)
            for (auto& [at, value] : entry.sets) {
                Json resolved = wire::realtime::WithServerValues(value, nowMs);
                // One set that changed when resolved is enough to show that `after` holds a
                // placeholder too. If none did, the walk over the whole record below is spared.
                placeholders = placeholders || !(resolved == value);
                value = wire::realtime::Normalized(resolved);
            }
        Json after = wire::realtime::Normalized(placeholders ? wire::realtime::WithServerValues(entry.after, nowMs)
                                                             : std::move(entry.after));
        // A record that ends up as it was is neither written nor announced. This also covers
        // removing a record that was never there.
        if (after == entry.before)
            continue;
        // A removal has an empty text, so it measures 0 bytes and cannot exceed a bound.
        std::string text = after.IsNull() ? std::string() : after.Dump();
        if (const std::optional<std::size_t> bound = bounds ? RecordBound(*bounds, entry.record) : std::nullopt;
            bound && text.size() > *bound) {
            // A record over its bound (made before the bound was lowered) may still shrink.
            const std::size_t before = entry.before.IsNull() ? 0 : entry.before.Dump().size();
            if (text.size() > before)
                return Refuse(BadRequest, fmt::format("{} would hold {} bytes, more than the {} that a record there "
                                                      "may hold",
                                                      entry.record.Text(), text.size(), *bound));
        }
        made.push_back({&entry, std::move(after), std::move(text)});
    }

    written = 0;
    for (const Made& one : made)
        written += one.text.size();
    std::vector<RecordChange> changes;
    // The remembered value is dropped if its record was touched at all, even when it came out
    // unchanged.
    if (known && std::ranges::find(touched, known->first, &Touched::record) != touched.end())
        known.reset();
    for (Made& one : made) {
        const Path& record = one.entry->record;
        const std::string path = record.Text();
        const std::string parent = record.Parent() ? record.Parent()->Text() : std::string();
        const std::string& key = record.Keys().back();
        // A record that is gone, or new, is a whole change, however it came: a partial one always finds the record
        // that its reader held.
        const bool whole = one.entry->whole || one.after.IsNull() || one.entry->before.IsNull();
        RecordChange change{.record = record,
                            .whole = whole,
                            .sets = whole ? std::vector<std::pair<Path, Json>>{} : std::move(one.entry->sets)};
        // A fresh record is made with a create and not a write, as nothing is expected at its
        // path. If the sets left it null, it never gets this far, since null equals its `before`.
        if (fresh && record == *fresh && !one.after.IsNull()) {
            if (!db::CreateTreeRecord(transaction, path, parent, key, one.text, IndexOf(record, one.after)))
                return DatabaseFault();
            // The value is moved only now, after IndexOf has read it.
            change.value = std::move(one.after);
            changes.push_back(std::move(change));
            continue;
        }
        // Holds the outcome of this one write, apart from the byte count set above the loop. A
        // removal has no value to take index entries from, so it passes the names of the orderings
        // to clear.
        const Status written =
            one.after.IsNull()
                ? db::RemoveTreeRecord(transaction, path, parent, key, IndexedOrderings(record))
                : db::WriteTreeRecord(transaction, path, parent, key, one.text, IndexOf(record, one.after));
        if (!written)
            return DatabaseFault();
        change.value = std::move(one.after);
        changes.push_back(std::move(change));
    }
    return changes;
}

// Picks the limit by the pattern of the record's place. Nothing means that no limit applies, which
// is the case for every pattern not named here and for a path outside the records.
std::optional<std::size_t> RecordBound(const Bounds& bounds, const Path& record)
{
    const std::optional<Record> place = RecordOf(record);
    if (!place)
        return std::nullopt;
    if (place->place.pattern == "users/*")
        return bounds.userRecordBytes;
    if (place->place.pattern == "groups/*")
        return bounds.teamRecordBytes;
    if (place->place.pattern == "messages/*/*")
        return bounds.messageBytes;
    return std::nullopt;
}

// Writes with no check, so the rules are not asked, and queues one change for each record that
// really changed. The changes go into the same transaction as the rows.
Status WriteAsServer(db::Transaction& transaction, db::Kind kind, std::span<const std::pair<Path, Json>> sets,
                     std::int64_t nowMs)
{
    Store store(transaction, kind);
    const Outcome<std::vector<RecordChange>> changes = store.Write(sets, {}, nowMs);
    // A failed write returns before anything is appended. Only the fault's message is passed on,
    // since Status has no place for its kind.
    if (!changes)
        return Error{changes.Fault().Message};
    for (const RecordChange& change : *changes)
        transaction.Append({.kind = std::string(ChangeKind),
                            .subject = SubjectOf(*change.record.Parent()),
                            .body = BodyOf(change),
                            .at = nowMs});
    return {};
}

Result<std::optional<std::string>> StoreFacts::GroupRole(std::string_view groupId, std::string_view player)
{
    // A role that came along with a window read is used again here. Known but empty means that the
    // player is no member, and that answer also spares the lookup.
    if (std::optional<std::optional<std::string>> known = store.KnownRole(groupId, player))
        return *std::move(known);
    return db::MemberRole(transaction, groupId, player);
}

Result<std::int64_t> StoreFacts::Brilliance(std::string_view player)
{
    return db::ReadPlayerBrilliance(transaction, player);
}

Result<bool> StoreFacts::GroupExists(std::string_view groupId)
{
    const Result<std::optional<db::GroupRow>> group = db::FindGroup(transaction, groupId);
    if (!group)
        return Error{group.Message()};
    return group->has_value();
}

Result<std::int64_t> StoreFacts::GroupMemberCount(std::string_view groupId)
{
    return db::CountGroupMembers(transaction, groupId);
}

Result<std::optional<std::int64_t>> StoreFacts::ApplicationMade(std::string_view groupId, std::string_view player)
{
    const Result<std::optional<db::GroupApplicationRow>> application =
        db::FindApplication(transaction, groupId, player, nowMs);
    if (!application)
        return Error{application.Message()};
    // No application is a normal answer and differs from the error above, which says that the
    // lookup itself failed.
    if (!*application)
        return std::optional<std::int64_t>();
    // The row keeps when the application runs out, so the time it was made is found by taking off
    // its lifetime: with a lifetime of 1000, one that expires at 5000 was made at 4000.
    return std::optional((*application)->expires - groups::ApplicationLife);
}

Result<Json> StoreFacts::NewestMessages(std::string_view groupId)
{
    const Result<Path> chat = Path::Parse("messages/" + std::string(groupId));
    // A group id that makes no valid path has no chat, which reads as null and not as an error.
    if (!chat)
        return Json();
    // Goes through the store's query by key and takes the last ChatWindow messages, so a rule
    // costs the same however long the chat is.
    const Outcome<Json> newest = store.Read(*chat, RealtimeQuery{.OrderBy = "$key", .LimitToLast = ChatWindow});
    if (!newest)
        return Error{newest.Fault().Message};
    return *newest;
}

} // namespace quorvel::server::realtime
