#include "server/realtime/rules/Rule.h"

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

Json Ask::Record(std::string_view path)
{
    const Result<Path> parsed = Path::Parse(path);
    // An id that makes no path names no record.
    if (!parsed)
        return {};
    return Record(*parsed);
}

bool Ask::InGroup(std::string_view groupId, std::string_view player)
{
    if (groupId.empty() || player.empty())
        return false;
    auto key = std::make_pair(std::string(groupId), std::string(player));
    if (const auto known = memberships.find(key); known != memberships.end())
        return known->second;
    const Result<bool> member = facts.IsGroupMember(groupId, player);
    if (!member)
        throw FactUnavailable{Unavailable(fmt::format("the members of group {}", groupId), member.Message())};
    memberships.emplace(std::move(key), *member);
    return *member;
}

wire::Fault Refused(const Path& path, std::string_view why)
{
    return wire::Errors::Make(wire::Errors::Forbidden, fmt::format("Permission denied at {}: {}", path.Text(), why));
}

std::string_view TextOf(const Json& value)
{
    const std::string* text = value.AsText();
    return text ? std::string_view(*text) : std::string_view();
}

bool Holds(const Json& map, std::string_view key)
{
    return !map.AsArray() && !map[key].IsNull();
}

std::vector<std::string> TextsOf(const Json& list)
{
    std::vector<std::string> texts;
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
    if (!a.AsObject() || !b.AsObject())
        return Normalized(a) == Normalized(b);
    for (const std::string& key : KeysOf(a, b))
        if (!Same(a[key], b[key]))
            return false;
    return true;
}

Team::Team(Ask& ask, std::string id) : ask(ask), id(std::move(id))
{
    if (IsValidKey(this->id))
        record = ask.Record("groups/" + this->id);
}

bool Team::InBackend(std::string_view player)
{
    return ask.InGroup(id, player);
}

bool Team::IsMember(std::string_view player)
{
    return IsMember(player, record);
}

bool Team::IsMember(std::string_view player, const Json& asRecorded)
{
    if (player.empty())
        return false;
    return Holds(asRecorded["memberIds_v2"], player) || InBackend(player);
}

bool Team::IsAdmin(std::string_view player)
{
    return !player.empty() && TextOf(record["groupAdminId"]) == player && IsMember(player);
}

std::string TeamOf(Ask& ask, std::string_view player)
{
    if (!IsValidKey(player))
        return {};
    return std::string(TextOf(ask.Record(fmt::format("users/{}", player))["groupId"]));
}

} // namespace quorvel::server::realtime::rules
