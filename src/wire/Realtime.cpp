/*
 * Reads, checks and changes a tree of Json values by path, and keeps ordered windows of a node's
 * children in step with it. Placeholders for the server's time pass the checks and outlive
 * normalizing, until they are resolved against a given time. A window's change is found by
 * comparing two windows or by moving one child; either way it becomes events, which are folded
 * into a view change, encoded in parts when long, gathered again and applied to a `View`. The view
 * works out its own events from its copy before and after. State lives in the `View`, and in the
 * window and half-gathered change that callers pass in.
 */
#include "wire/Realtime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace quorvel::wire::realtime {

namespace {

constexpr std::size_t KeyBytes = 128;
// The dot keeps this apart from data: `IsValidKey` refuses it, so no checked key can be mistaken
// for a placeholder's.
constexpr std::string_view ServerValueKey = ".sv";
constexpr std::string_view Timestamp = "timestamp";

// A placeholder is a map of exactly one member, keyed ".sv", whatever its value; `IsTimestamp`
// judges the value.
bool IsPlaceholder(const Json& value)
{
    const Json::Object* members = value.AsObject();
    return members && members->size() == 1 && members->front().first == ServerValueKey;
}

bool IsTimestamp(const Json& value)
{
    if (!IsPlaceholder(value))
        return false;
    const std::string* kind = value.AsObject()->front().second.AsText();
    return kind && *kind == Timestamp;
}

/// The rank of a value's kind in the tree's order: maps and arrays alike, last.
int KindRank(const Json& value)
{
    // Relies on the order of `Json::Kind`: a kind numbered after `Array` is lowered to its rank,
    // so `CompareValues` treats the two as one kind.
    return std::min(static_cast<int>(value.GetKind()), static_cast<int>(Json::Kind::Array));
}

int Sign(auto difference)
{
    return (difference > 0) - (difference < 0);
}

// `depth` is the number of keys from the tree's root down to `value`, so a plain value at exactly
// `MaxDepth` still passes.
Status CheckBelow(const Json& value, std::size_t depth)
{
    if (depth > MaxDepth)
        return Error{"The value nests too deep"};
    if (const std::string* text = value.AsText(); text && text->find('\0') != std::string::npos)
        return Error{"Text may not hold the character U+0000"};
    // Must come before the members are walked: ".sv" is no valid key, so a good timestamp would be
    // refused there.
    if (IsPlaceholder(value))
        return IsTimestamp(value) ? Status{} : Status{Error{"The only server value is \"timestamp\""}};
    if (const Json::Object* members = value.AsObject()) {
        for (const auto& [key, child] : *members) {
            if (!IsValidKey(key))
                return Error{"\"" + key + "\" is not a key of the tree"};
            if (Status checked = CheckBelow(child, depth + 1); !checked)
                return checked;
        }
    }
    if (const Json::Array* items = value.AsArray()) {
        for (const Json& item : *items)
            if (Status checked = CheckBelow(item, depth + 1); !checked)
                return checked;
    }
    return {};
}

// Accepts just the spelling that `std::to_string` gives a place, so that each place has one key:
// "0" and "12" are places, while "", "07", "-1", "7x" and a number too large for `std::size_t` are
// not.
std::optional<std::size_t> ArrayIndex(std::string_view key)
{
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (error != std::errc() || end != key.data() + key.size() || (key.size() > 1 && key.front() == '0'))
        return std::nullopt;
    return index;
}

// An array's child is sought by its place written in decimal. A key that is no place in the array,
// or a node that is neither map nor array, gives an empty value.
Json ChildValue(const Json& node, std::string_view key)
{
    if (node.AsObject())
        return node[key];
    if (const Json::Array* items = node.AsArray()) {
        if (const auto index = ArrayIndex(key); index && *index < items->size())
            return (*items)[*index];
    }
    return {};
}

/// What a query orders a child by.
Json OrderedValue(const RealtimeQuery& query, const std::string& key, const Json& child)
{
    // The names with "$" cannot hide a child of the same name, since `IsValidKey` refuses that
    // character. Any other `OrderBy` is looked up as one key, not as a path.
    if (query.OrderBy == "$key")
        return Json(key);
    if (query.OrderBy == "$value")
        return child;
    return ChildValue(child, query.OrderBy);
}

} // namespace

Json ServerTimestamp()
{
    return Json(Json::Object{{std::string(ServerValueKey), Json(std::string(Timestamp))}});
}

// One slash at either end is dropped, so "/a/b/" and "a/b" are the same path, and both "" and "/"
// are the root. Stops at the first bad key.
Result<Path> Path::Parse(std::string_view text)
{
    if (text.starts_with('/'))
        text.remove_prefix(1);
    if (text.ends_with('/'))
        text.remove_suffix(1);
    Path path;
    while (!text.empty()) {
        const std::string_view key = text.substr(0, text.find('/'));
        if (!IsValidKey(key))
            return Error{"\"" + std::string(key) + "\" is not a key of the tree"};
        // Tested before the key is added, so a path of `MaxDepth` keys is accepted and one more is
        // refused.
        if (path.keys.size() == MaxDepth)
            return Error{"The path is too deep"};
        path.keys.emplace_back(key);
        // An empty key after the last slash is refused on the next round, as one between two slashes is.
        text.remove_prefix(key.size());
        if (!text.empty()) {
            text.remove_prefix(1);
            if (text.empty())
                return Error{"\"\" is not a key of the tree"};
        }
    }
    return path;
}

// The keys joined by slashes, with none in front; the root's text is empty. For a path that came
// from `Parse`, parsing the text again gives the same path.
std::string Path::Text() const
{
    std::string text;
    for (const std::string& key : keys) {
        if (!text.empty())
            text += '/';
        text += key;
    }
    return text;
}

// The key is taken as it is, without the check that `Parse` makes, so the caller answers for its
// being valid.
Path Path::Child(std::string key) const
{
    Path child = *this;
    child.keys.push_back(std::move(key));
    return child;
}

std::optional<Path> Path::Parent() const
{
    if (keys.empty())
        return std::nullopt;
    return Prefix(keys.size() - 1);
}

// A depth beyond the path's own is cut to it, which gives the whole path.
Path Path::Prefix(std::size_t depth) const
{
    Path prefix;
    prefix.keys.assign(keys.begin(), keys.begin() + std::ptrdiff_t(std::min(depth, keys.size())));
    return prefix;
}

// Compares whole keys, so "a" contains "a/b" and itself, but not "ab". The root contains every
// path.
bool Path::Contains(const Path& other) const
{
    return other.keys.size() >= keys.size() && std::equal(keys.begin(), keys.end(), other.keys.begin());
}

// The length is counted in bytes, not characters. Bytes from 0x80 up are let through, so keys may
// hold UTF-8 text.
bool IsValidKey(std::string_view key)
{
    if (key.empty() || key.size() > KeyBytes)
        return false;
    return std::ranges::none_of(key, [](char c) {
        // Where `char` is signed, a byte of a UTF-8 character is negative and would pass for a
        // control character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f || std::string_view("/.#$[]").find(c) != std::string_view::npos;
    });
}

// Counting starts at the path's depth, so path and value share one allowance: a map of plain
// values written at depth 3 reaches depth 4.
Status CheckValue(const Path& at, const Json& value)
{
    return CheckBelow(value, at.Depth());
}

// Works from the leaves up, so a map that loses its last member goes too: {"a": {"b": null}}
// becomes null. Array gaps stay, since closing them would renumber the items: [null, 1] is kept as
// it is, while [null, null] and [] become null.
Json Normalized(const Json& value)
{
    if (const Json::Object* members = value.AsObject()) {
        if (IsPlaceholder(value))
            return value;
        Json::Object kept;
        for (const auto& [key, child] : *members)
            if (Json normalized = Normalized(child); !normalized.IsNull())
                kept.emplace_back(key, std::move(normalized));
        return kept.empty() ? Json{} : Json(std::move(kept));
    }
    if (const Json::Array* items = value.AsArray()) {
        Json::Array kept;
        kept.reserve(items->size());
        for (const Json& item : *items)
            kept.push_back(Normalized(item));
        // An array keeps its places, but one of nothing but gaps is no value.
        const bool empty = std::ranges::all_of(kept, [](const Json& item) { return item.IsNull(); });
        return empty ? Json{} : Json(std::move(kept));
    }
    return value;
}

namespace {

// A value that the caller gave up, whose parts may be moved out: Json lends its containers only for reading.
Json::Object& Owned(const Json::Object& members)
{
    // Casting away const is defined only while the `Json` behind the reference is not itself a
    // const object. The callers here pass parts of their own parameters, which they do not read
    // again for their old contents.
    return const_cast<Json::Object&>(members);
}
Json::Array& Owned(const Json::Array& items)
{
    return const_cast<Json::Array&>(items);
}

} // namespace

// Gives the same result as the overload above, but moves keys and children out of `value`. A
// change to the rules of one must be made in both.
Json Normalized(Json&& value)
{
    if (const Json::Object* members = value.AsObject()) {
        if (IsPlaceholder(value))
            return std::move(value);
        Json::Object kept;
        kept.reserve(members->size());
        for (auto& [key, child] : Owned(*members))
            if (Json normalized = Normalized(std::move(child)); !normalized.IsNull())
                kept.emplace_back(std::move(key), std::move(normalized));
        return kept.empty() ? Json{} : Json(std::move(kept));
    }
    if (const Json::Array* items = value.AsArray()) {
        Json::Array kept;
        kept.reserve(items->size());
        for (Json& item : Owned(*items))
            kept.push_back(Normalized(std::move(item)));
        const bool empty = std::ranges::all_of(kept, [](const Json& item) { return item.IsNull(); });
        return empty ? Json{} : Json(std::move(kept));
    }
    return std::move(value);
}

// Every timestamp within one value gets the same `nowMs`, however deep it lies. Nothing is dropped
// here: nulls and empty containers come through as they were.
Json WithServerValues(const Json& value, std::int64_t nowMs)
{
    if (IsTimestamp(value))
        return Json(nowMs);
    if (const Json::Object* members = value.AsObject()) {
        Json::Object resolved;
        resolved.reserve(members->size());
        for (const auto& [key, child] : *members)
            resolved.emplace_back(key, WithServerValues(child, nowMs));
        return Json(std::move(resolved));
    }
    if (const Json::Array* items = value.AsArray()) {
        Json::Array resolved;
        resolved.reserve(items->size());
        for (const Json& item : *items)
            resolved.push_back(WithServerValues(item, nowMs));
        return Json(std::move(resolved));
    }
    return value;
}

// A missing key on the way ends the walk with null. The root's own path gives the whole tree.
Json ValueAt(const Json& root, const Path& path)
{
    Json node = root;
    for (const std::string& key : path.Keys()) {
        node = ChildValue(node, key);
        if (node.IsNull())
            break;
    }
    return node;
}

// Goes down one key for each call and rebuilds on the way back, normalizing each level. Writing
// null therefore deletes: with {"a": {"b": 1}}, null at "a/b" empties "a", which is dropped in
// turn, and the result is null.
Json WithValueAt(Json root, const Path& path, Json value)
{
    if (path.IsRoot())
        return Normalized(value);
    const std::string& key = path.Keys().front();
    const Path rest = [&] {
        Path below;
        for (std::size_t i = 1; i < path.Depth(); ++i)
            below = below.Child(path.Keys()[i]);
        return below;
    }();

    // `root` is the caller's to give up: its parts are moved, not copied, so that a change deep in a large value
    // costs no copy of the rest.
    if (const Json::Array* items = root.AsArray()) {
        // The place is checked before the array is moved out, because `*items` can no longer be
        // relied on for its size afterwards.
        if (const auto index = ArrayIndex(key); index && *index < items->size()) {
            Json::Array changed = std::move(Owned(*items));
            changed[*index] = WithValueAt(std::move(changed[*index]), rest, std::move(value));
            return Normalized(Json(std::move(changed)));
        }
        // A key past the array's end turns it into a map of its places.
        Json::Object members;
        for (std::size_t i = 0; i < items->size(); ++i)
            members.emplace_back(std::to_string(i), (*items)[i]);
        root = Json(std::move(members));
    }

    // A plain value or null in the way of the path is replaced by a map: 5 with a value written at
    // "a" becomes {"a": value}.
    Json::Object members = root.AsObject() ? std::move(Owned(*root.AsObject())) : Json::Object{};
    const auto found = std::ranges::find(members, key, &std::pair<std::string, Json>::first);
    Json child = WithValueAt(found != members.end() ? std::move(found->second) : Json{}, rest, std::move(value));
    if (found != members.end())
        found->second = std::move(child);
    else
        members.emplace_back(key, std::move(child));
    return Normalized(Json(std::move(members)));
}

// Gives 0 for whatever has no exact 64-bit integer: 3.5, NaN, an infinity or 2^63, while 4.0 gives
// 4. The range test is written as a negation so that NaN, for which every comparison is false,
// fails it before the cast.
std::int64_t WholeOf(const Json& number)
{
    if (const auto integer = number.AsInteger())
        return *integer;
    const std::optional<double> real = number.AsReal();
    // 2^63: the first double beyond the 64-bit integers.
    constexpr double Beyond = 9223372036854775808.0;
    if (!real || !(*real >= -Beyond && *real < Beyond) || std::trunc(*real) != *real)
        return 0;
    return static_cast<std::int64_t>(*real);
}

// Negative, zero or positive, as `a` sorts before, with or after `b`. Kinds are compared first, so
// the later steps may dereference `b` as the kind that `a` turned out to be.
int CompareValues(const Json& a, const Json& b)
{
    if (const int kinds = KindRank(a) - KindRank(b); kinds != 0)
        return Sign(kinds);
    if (const auto first = a.AsBool())
        return Sign(int(*first) - int(*b.AsBool()));
    if (a.AsReal()) {
        const double realA = *a.AsReal(), realB = *b.AsReal();
        if (realA != realB)
            return realA < realB ? -1 : 1;
        // Large integers can share a double: 9007199254740992 and 9007199254740993 both become the
        // first. Comparing them whole puts them in order again; equal fractions both give 0 and
        // stay equal.
        const std::int64_t wholeA = WholeOf(a), wholeB = WholeOf(b);
        return wholeA < wholeB ? -1 : (wholeB < wholeA ? 1 : 0);
    }
    if (const std::string* text = a.AsText())
        return Sign(text->compare(*b.AsText()));
    // Maps and arrays among themselves: by their text, so that the order is at least total.
    return Sign(a.Dump().compare(b.Dump()));
}

// An array's children are keyed by their places, and its gaps are left out: [null, "x"] gives one
// child, "1". A plain value has no children.
Children ChildrenOf(const Json& node)
{
    Children children;
    if (const Json::Object* members = node.AsObject())
        children.assign(members->begin(), members->end());
    if (const Json::Array* items = node.AsArray()) {
        for (std::size_t i = 0; i < items->size(); ++i)
            if (!(*items)[i].IsNull())
                children.emplace_back(std::to_string(i), (*items)[i]);
    }
    return children;
}

// Both bounds include their own value. The limits are applied after sorting, the first one before
// the last: of five children, `LimitToFirst` 4 and `LimitToLast` 2 leave the third and fourth.
Children Window(const Json& node, const RealtimeQuery& query)
{
    struct Entry {
        Json orderedBy;
        std::pair<std::string, Json> child;
    };
    std::vector<Entry> entries;
    for (auto& child : ChildrenOf(node)) {
        Json orderedBy = OrderedValue(query, child.first, child.second);
        if (query.StartAt && CompareValues(orderedBy, *query.StartAt) < 0)
            continue;
        if (query.EndAt && CompareValues(orderedBy, *query.EndAt) > 0)
            continue;
        entries.push_back({std::move(orderedBy), std::move(child)});
    }
    // Equal ordered values fall back to the key, which makes the order total; `MoveChild` must use
    // the same rule to find the same places.
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
        const int order = CompareValues(a.orderedBy, b.orderedBy);
        return order != 0 ? order < 0 : a.child.first < b.child.first;
    });
    std::size_t begin = 0, end = entries.size();
    if (query.LimitToFirst > 0)
        end = std::min(end, std::size_t(query.LimitToFirst));
    if (query.LimitToLast > 0 && end - begin > std::size_t(query.LimitToLast))
        begin = end - std::size_t(query.LimitToLast);

    Children window;
    window.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        window.push_back(std::move(entries[i].child));
    return window;
}

// Brings a sorted window up to date after one child took `value`, null meaning that it is gone,
// without reading the node again. An empty list means that nothing in the window changed; nullopt
// means that the window alone cannot tell, and it is then left untouched.
std::optional<std::vector<ChildEvent>> MoveChild(Children& window, const RealtimeQuery& query, const std::string& key,
                                                 const Json& value)
{
    const std::size_t limit = std::size_t(std::max(0, query.LimitToFirst > 0 ? query.LimitToFirst : query.LimitToLast));
    const bool fromTheEnd = query.LimitToFirst <= 0 && query.LimitToLast > 0;
    // A window below its limit has no children waiting outside it, so losing one brings none in. A
    // full one may have.
    const bool full = limit > 0 && window.size() >= limit;
    // The newest children come last, so the child, and its place, are sought from the end.
    std::optional<std::size_t> was;
    for (std::size_t index = window.size(); index-- > 0;)
        if (window[index].first == key) {
            was = index;
            break;
        }
    // Its place among the other children, when the query lets it through: after every one that sorts before it, as
    // Window sorts them: by the ordered value, then by key.
    std::optional<std::size_t> at;
    if (!value.IsNull()) {
        const Json orderedBy = OrderedValue(query, key, value);
        if ((!query.StartAt || CompareValues(orderedBy, *query.StartAt) >= 0) &&
            (!query.EndAt || CompareValues(orderedBy, *query.EndAt) <= 0)) {
            const auto before = [&](const std::pair<std::string, Json>& child) {
                const int order = CompareValues(OrderedValue(query, child.first, child.second), orderedBy);
                return order != 0 ? order < 0 : child.first < key;
            };
            // `place` counts the window with the child still in it; `at` counts it without. With
            // values 1, 2, 3, changing the 2 to 5 gives `place` 3, and `at` 2 because the child's
            // old place lies before it.
            std::size_t place = window.size();
            while (place > 0 && (place - 1 == was || !before(window[place - 1])))
                --place;
            at = was && *was < place ? place - 1 : place;
        }
    }
    const std::size_t others = window.size() - (was ? 1 : 0);
    // The child left, or landed on the edge beyond which unseen children may lie. With
    // `LimitToFirst` 3 and values 1, 2, 3, changing the 2 to 5 puts it last, but an unseen 4 would
    // belong there instead.
    if (full && was && (!at || *at == (fromTheEnd ? 0 : others)))
        return std::nullopt;

    std::vector<ChildEvent> events;
    const auto begin = window.begin();
    if (was && !at) {
        window.erase(begin + std::ptrdiff_t(*was));
        events.push_back({ChildEvent::Kind::Removed, key, Json{}});
    } else if (was) {
        // Moved to its place, the children between shifting by one.
        if (*at > *was)
            std::rotate(begin + std::ptrdiff_t(*was), begin + std::ptrdiff_t(*was) + 1,
                        begin + std::ptrdiff_t(*at) + 1);
        else if (*at < *was)
            std::rotate(begin + std::ptrdiff_t(*at), begin + std::ptrdiff_t(*was), begin + std::ptrdiff_t(*was) + 1);
        Json& child = window[*at].second;
        // Only a changed value makes an event; a new place is not reported by itself.
        if (!(child == value)) {
            child = value;
            events.push_back({ChildEvent::Kind::Changed, key, value});
        }
    } else if (at) {
        // A full window lets its far edge go, which may be the child itself.
        if (full && *at == (fromTheEnd ? 0 : window.size()))
            return events;
        if (!full) {
            window.insert(begin + std::ptrdiff_t(*at), {key, value});
        } else if (fromTheEnd) {
            // The front's key is taken before the rotation, which carries the emptied entry to
            // `*at - 1` to be overwritten. With a, b, c and a new child at 2, the window becomes
            // b, new, c.
            events.push_back({ChildEvent::Kind::Removed, std::move(window.front().first), Json{}});
            std::rotate(begin, begin + 1, begin + std::ptrdiff_t(*at));
            window[*at - 1] = {key, value};
        } else {
            // The mirror case: the last entry is rotated into the new child's place and
            // overwritten. With a, b, c and a new child at 1, the window becomes a, new, b.
            events.push_back({ChildEvent::Kind::Removed, std::move(window.back().first), Json{}});
            std::rotate(begin + std::ptrdiff_t(*at), window.end() - 1, window.end());
            window[*at] = {key, value};
        }
        events.push_back({ChildEvent::Kind::Added, key, value});
    }
    return events;
}

// Lists removals first, then additions, then changes, the last two in the order of `after`. A
// child that only moved gives no event.
std::vector<ChildEvent> Differences(const Children& before, const Children& after)
{
    // By key, so that a window of many children is compared in one pass over each side.
    const auto byKey = [](const Children& children) {
        // Holds views and pointers into the two windows, which must therefore stay unaltered while
        // the maps are in use.
        std::unordered_map<std::string_view, const Json*> keyed;
        keyed.reserve(children.size());
        for (const auto& [key, value] : children)
            keyed.emplace(key, &value);
        return keyed;
    };
    const auto had = byKey(before), has = byKey(after);
    std::vector<ChildEvent> events;
    for (const auto& [key, value] : before)
        if (!has.contains(key))
            events.push_back({ChildEvent::Kind::Removed, key, Json{}});
    for (const auto& [key, value] : after)
        if (!had.contains(key))
            events.push_back({ChildEvent::Kind::Added, key, value});
    for (const auto& [key, value] : after)
        if (const auto was = had.find(key); was != had.end() && !(*was->second == value))
            events.push_back({ChildEvent::Kind::Changed, key, value});
    return events;
}

} // namespace quorvel::wire::realtime

namespace quorvel::wire::realtime {

namespace {

Json AsMap(const Children& children)
{
    return children.empty() ? Json{} : Json(Json::Object(children.begin(), children.end()));
}

} // namespace

std::optional<RealtimeViewChange> ChangeOfView(std::uint64_t listenerId, const std::optional<RealtimeQuery>& query,
                                               const Json& before, const Json& after)
{
    RealtimeViewChange change{.ListenerId = listenerId};
    if (!query) {
        // The node is sent whole, so that an array stays an array and a plain value its own kind.
        if (before == after)
            return std::nullopt;
        // The empty key stands for the node itself. It cannot clash with a child's, since
        // `IsValidKey` refuses an empty key.
        change.Put[""] = after;
        return change;
    }
    return ChangeOfWindow(listenerId, Window(before, *query), Window(after, *query));
}

std::optional<RealtimeViewChange> ChangeOfWindow(std::uint64_t listenerId, const Children& before,
                                                 const Children& after)
{
    return ChangeOfEvents(listenerId, Differences(before, after));
}

// Additions and changes both become puts, so the difference between them is not sent;
// `View::Apply` finds it again from its own copy.
std::optional<RealtimeViewChange> ChangeOfEvents(std::uint64_t listenerId, std::vector<ChildEvent> events)
{
    RealtimeViewChange change{.ListenerId = listenerId};
    for (ChildEvent& event : events) {
        if (event.kind == ChildEvent::Kind::Removed)
            change.Removed.push_back(std::move(event.key));
        else
            change.Put[event.key] = std::move(event.value);
    }
    if (change.Put.size() == 0 && change.Removed.empty())
        return std::nullopt;
    return change;
}

// Always gives a change, even for an empty node or window, with `Whole` set so that the receiver
// drops what it held.
RealtimeViewChange WholeView(std::uint64_t listenerId, const std::optional<RealtimeQuery>& query, const Json& node)
{
    if (query)
        return WholeWindow(listenerId, Window(node, *query));
    RealtimeViewChange change{.ListenerId = listenerId, .Whole = true};
    change.Put[""] = node;
    return change;
}

RealtimeViewChange WholeWindow(std::uint64_t listenerId, const Children& window)
{
    RealtimeViewChange change{.ListenerId = listenerId, .Whole = true};
    for (const auto& [key, child] : window)
        change.Put[key] = child;
    return change;
}

// Splits between children, never inside one, so a child larger than `most` still goes out whole in
// a part of its own size. A change with fewer than two puts is not split at all.
std::vector<std::string> EncodedParts(const RealtimeViewChange& change, std::size_t most)
{
    std::string whole = ToJson(change);
    if (whole.size() <= most || change.Put.size() < 2) {
        std::vector<std::string> one;
        one.push_back(std::move(whole));
        return one;
    }
    std::vector<std::string> parts;
    // `Whole` and `Removed` go in the first part alone. Were `Whole` repeated, a receiver applying
    // parts singly would drop the earlier ones.
    RealtimeViewChange part{.ListenerId = change.ListenerId, .Whole = change.Whole, .Removed = change.Removed};
    std::size_t size = ToJson(part).size();
    for (const auto& [key, child] : change.Put) {
        // A child's share of its part: its key and value, and their punctuation.
        const std::size_t share = ToJson(key).size() + ToJson(child).size() + 2;
        // With `most` 1000, a part at 900 and a share of 150, the part is closed and the child
        // starts the next one. The test for an empty `Put` keeps a large first child from closing
        // a part that holds none.
        if (!part.Put.empty() && size + share > most) {
            part.More = true;
            parts.push_back(ToJson(part));
            part = RealtimeViewChange{.ListenerId = change.ListenerId};
            size = ToJson(part).size();
        }
        part.Put[key] = child;
        size += share;
    }
    parts.push_back(ToJson(part));
    return parts;
}

// Returns nullopt until a part without `More` arrives, then hands over the sum and leaves
// `gathering` empty for the next change. Listener ids are not compared, so one `gathering` must be
// fed one listener's parts, in order.
std::optional<RealtimeViewChange> Gather(std::optional<RealtimeViewChange>& gathering, RealtimeViewChange part)
{
    // An error does not wait for further parts: it drops what was gathered and is passed on at
    // once.
    if (!part.Error.empty()) {
        gathering.reset();
        return part;
    }
    if (gathering) {
        RealtimeViewChange& so = *gathering;
        for (auto& [key, child] : part.Put)
            so.Put[key] = std::move(child);
        so.Removed.insert(so.Removed.end(), part.Removed.begin(), part.Removed.end());
        // `More` follows the latest part, while `Whole` stays as the first part set it.
        so.More = part.More;
    } else {
        gathering = std::move(part);
    }
    if (gathering->More)
        return std::nullopt;
    return std::exchange(gathering, std::nullopt);
}

// The events come from comparing the children held before and after, not from the change itself,
// so a whole view that repeats known children reports none of them.
std::vector<ChildEvent> View::Apply(const RealtimeViewChange& change)
{
    const Children before = entries;
    if (!query) {
        for (const auto& [key, node] : change.Put)
            if (key.empty())
                value = Normalized(node);
        entries = ChildrenOf(value);
        return Differences(before, entries);
    }

    Json::Object kept = change.Whole ? Json::Object{} : Json::Object(entries.begin(), entries.end());
    // Removals come before puts, so a key found in both ends up present with its new value.
    std::erase_if(kept, [&](const auto& entry) { return std::ranges::count(change.Removed, entry.first) > 0; });
    for (const auto& [key, child] : change.Put) {
        const auto found = std::ranges::find(kept, key, &std::pair<std::string, Json>::first);
        if (found != kept.end())
            found->second = child;
        else
            kept.emplace_back(key, child);
    }
    // The server keeps the window's bounds; here the children only take the window's order.
    entries = Window(Normalized(Json(std::move(kept))),
                     RealtimeQuery{.OrderBy = query->OrderBy, .StartAt = query->StartAt, .EndAt = query->EndAt});
    value = AsMap(entries);
    return Differences(before, entries);
}

} // namespace quorvel::wire::realtime
