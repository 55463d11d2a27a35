/*
 * Gives the rules their lookups and their plain reading of records. Lookups go through Ask, which
 * turns a failed Result into a thrown FactUnavailable, so a rule can use the answers without
 * checking each one. Team builds on Ask: it reads its record once, when it is made, and asks for
 * roles as they are needed. The helpers for JSON and text look nothing up; TeamOf is the one free
 * function that does.
 */
#include "server/realtime/rules/Rule.h"

#include "engine/text/Utf8.h"
#include "wire/Groups.h"
#include "wire/NameFilter.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel::server::realtime::rules {

namespace {

wire::Fault Unavailable(std::string_view what, std::string_view why)
{
    return wire::Errors::Make(wire::Errors::Internal, fmt::format("Could not read {}: {}", what, why));
}

} // namespace

Json Ask::Record(const Path& path)
{
    Result<Json> found = facts.Record(path);
    if (!found)
        throw FactUnavailable{Unavailable(path.Text(), found.Message())};
    return *std::move(found);
}

// Only a path that does not parse gives null here; a failed lookup still throws, from the overload
// that this calls.
Json Ask::Record(std::string_view path)
{
    const Result<Path> parsed = Path::Parse(path);
    // An id that makes no path names no record.
    if (!parsed)
        return {};
    return Record(*parsed);
}

std::optional<std::string> Ask::Role(std::string_view groupId, std::string_view player)
{
    if (groupId.empty() || player.empty())
        return std::nullopt;
    auto key = std::make_pair(std::string(groupId), std::string(player));
    // A remembered answer may itself be nothing, so the test is for the entry and not for the
    // role. A player who is no member is thus looked up once too.
    if (const auto known = roles.find(key); known != roles.end())
        return known->second;
    Result<std::optional<std::string>> role = facts.GroupRole(groupId, player);
    if (!role)
        throw FactUnavailable{Unavailable(fmt::format("the members of group {}", groupId), role.Message())};
    // Stored only after the failure check, so a failed lookup is never remembered as "no member".
    roles.emplace(std::move(key), *role);
    return *std::move(role);
}

std::int64_t Ask::Brilliance(std::string_view player)
{
    const Result<std::int64_t> brilliance = facts.Brilliance(player);
    if (!brilliance)
        throw FactUnavailable{Unavailable(fmt::format("the brilliance of {}", player), brilliance.Message())};
    return *brilliance;
}

bool Ask::GroupExists(std::string_view groupId)
{
    const Result<bool> exists = facts.GroupExists(groupId);
    if (!exists)
        throw FactUnavailable{Unavailable(fmt::format("group {}", groupId), exists.Message())};
    return *exists;
}

std::int64_t Ask::GroupMemberCount(std::string_view groupId)
{
    const Result<std::int64_t> count = facts.GroupMemberCount(groupId);
    if (!count)
        throw FactUnavailable{Unavailable(fmt::format("the members of group {}", groupId), count.Message())};
    return *count;
}

std::optional<std::int64_t> Ask::ApplicationMade(std::string_view groupId, std::string_view player)
{
    const Result<std::optional<std::int64_t>> made = facts.ApplicationMade(groupId, player);
    if (!made)
        throw FactUnavailable{Unavailable(fmt::format("the applications to group {}", groupId), made.Message())};
    return *made;
}

Json Ask::NewestMessages(std::string_view groupId)
{
    Result<Json> newest = facts.NewestMessages(groupId);
    if (!newest)
        throw FactUnavailable{Unavailable(fmt::format("the messages of group {}", groupId), newest.Message())};
    return *std::move(newest);
}

wire::Fault Refused(const Path& path, std::string_view why)
{
    return wire::Errors::Make(wire::Errors::Forbidden, fmt::format("Permission denied at {}: {}", path.Text(), why));
}

// The view points into the value's own text, so the value must outlive it.
std::string_view TextOf(const Json& value)
{
    const std::string* text = value.AsText();
    return text ? std::string_view(*text) : std::string_view();
}

// An array holds no key here, and a key whose value is null counts as absent.
bool Holds(const Json& map, std::string_view key)
{
    return !map.AsArray() && !map[key].IsNull();
}

std::vector<std::string> TextsOf(const Json& list)
{
    std::vector<std::string> texts;
    // Items that are not texts are passed over, so the result can be shorter than the list: "a",
    // 3, "b" gives "a" and "b".
    for (const auto& [key, item] : ChildrenOf(list))
        if (const std::string* text = item.AsText())
            texts.push_back(*text);
    return texts;
}

std::vector<std::string> KeysOf(const Json& a, const Json& b)
{
    std::vector<std::string> keys;
    for (const Json* map : {&a, &b})
        for (const auto& [key, value] : ChildrenOf(*map))
            if (std::ranges::find(keys, key) == keys.end())
                keys.push_back(key);
    return keys;
}

bool Same(const Json& a, const Json& b)
{
    // Only two objects are compared key by key. Any other pair, such as an object and a text, is
    // compared in normalized form.
    if (!a.AsObject() || !b.AsObject())
        return Normalized(a) == Normalized(b);
    for (const std::string& key : KeysOf(a, b))
        if (!Same(a[key], b[key]))
            return false;
    return true;
}

bool IsShownName(const Json& value, std::size_t units)
{
    const std::string* text = value.AsText();
    // The name passes when ShownName would leave it unchanged.
    return text && wire::ShownName(*text, units) == *text;
}

bool IsTypedText(std::string_view text, std::size_t characters, bool lines)
{
    // A character takes at most 4 bytes in UTF-8, so 200 characters can never need more than 800
    // bytes and longer input is refused before it is decoded. This is only a first bound: 300
    // ASCII letters pass it and fail the count below.
    if (text.size() > characters * 4 || !IsWellFormedUtf8(text))
        return false;
    const std::u32string decoded = DecodeUtf8(text);
    if (decoded.size() > characters)
        return false;
    return std::ranges::none_of(decoded, [lines](char32_t c) {
        // The line feed is settled first because it would otherwise fall under the control
        // characters. A tab or a carriage return is refused even where lines are allowed.
        if (c == U'\n')
            return !lines;
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || (c >= 0x200E && c <= 0x200F) ||
               (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    });
}

Team::Team(Ask& ask, std::string id) : ask(ask), id(std::move(id))
{
    // The parameter has been moved from by now, so the member is read. An id that is no valid key
    // leaves the record null, and Exists() then answers false.
    if (IsValidKey(this->id))
        record = ask.Record("groups/" + this->id);
}

bool Team::IsMember(std::string_view player)
{
    return ask.InGroup(id, player);
}

bool Team::HoldsAdminRole(std::string_view player)
{
    return ask.Role(id, player) == std::optional<std::string>(wire::RoleAdminId);
}

std::string_view Team::NamedLeader() const
{
    return TextOf(record["groupAdminId"]);
}

bool Team::InBackend()
{
    return ask.GroupExists(id);
}

bool Team::PreCreated() const
{
    // Only one bit is tested: a groupType of 2 or 3 passes, 1 does not, and a missing one counts
    // as 0.
    return (record["groupType"].AsInteger().value_or(0) & 2) != 0;
}

bool Team::IsAdmin(std::string_view player)
{
    if (player.empty() || !HoldsAdminRole(player))
        return false;
    const std::string_view leader = NamedLeader();
    // If the record names another player who is still in the backend group, this holder of the
    // role is not the leader; once that player has left, the holder is.
    return leader == player || leader.empty() || !IsMember(leader);
}

std::string TeamOf(Ask& ask, std::string_view player)
{
    if (!IsValidKey(player))
        return {};
    // The string is made within this expression, while the temporary record that the view points
    // into still lives.
    return std::string(TextOf(ask.Record(fmt::format("users/{}", player))["groupId"]));
}

} // namespace quorvel::server::realtime::rules
