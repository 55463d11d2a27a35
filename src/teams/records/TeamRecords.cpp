/*
 * Converts loosely typed values of the realtime tree into the team records and prepares messages
 * and answers for sending on. The helpers at the top each accept several JSON forms and fall back
 * to an empty or zero value, so a single changed property can be applied without failing.
 * CheckAndApplyChanges picks the helper that fits the field's type. The remaining functions build
 * a message whose time the tree fills in, and wrap a request's outcome.
 */
#include "teams/records/TeamRecords.h"

#include "wire/Realtime.h"

#include <algorithm>
#include <charconv>

namespace quorvel {
namespace {

// Text comes back without quotes, and null becomes an empty string. An array or object becomes its
// JSON text.
std::string TextForm(const Json& value)
{
    if (const std::string* text = value.AsText())
        return *text;
    if (const auto integer = value.AsInteger())
        return std::to_string(*integer);
    if (const auto real = value.AsReal())
        return Json(*real).Dump();
    if (const auto flag = value.AsBool())
        return *flag ? "true" : "false";
    return value.IsNull() ? std::string() : value.Dump();
}

// A real number loses its fraction, so 2.9 gives 2. Text is read up to its first non-digit: "12ab"
// gives 12 and "ab" gives 0.
std::int64_t IntegerForm(const Json& value)
{
    if (const auto integer = value.AsInteger())
        return *integer;
    if (const auto real = value.AsReal())
        return static_cast<std::int64_t>(*real);
    if (const auto flag = value.AsBool())
        return *flag ? 1 : 0;
    if (const std::string* text = value.AsText()) {
        std::int64_t number = 0;
        std::from_chars(text->data(), text->data() + text->size(), number);
        return number;
    }
    return 0;
}

// Anything but an array, null included, gives an empty list.
std::vector<std::string> TextArray(const Json& value)
{
    std::vector<std::string> texts;
    if (const Json::Array* items = value.AsArray())
        for (const Json& item : *items)
            texts.push_back(TextForm(item));
    return texts;
}

// Member values are kept as they are, whatever their type; a value that is not an object gives an
// empty map.
OrderedMap<std::string, Json> ValueMap(const Json& value)
{
    OrderedMap<std::string, Json> map;
    if (const Json::Object* members = value.AsObject())
        for (const auto& [key, member] : *members)
            map[key] = member;
    return map;
}

template <class T>
T RecordForm(const Json& value)
{
    // A value that is not an object is read as an empty one, and a failed read gives a default T,
    // so the caller gets a usable record either way.
    Result<T> read = FromJsonValue<T>(value.AsObject() ? value : Json(Json::Object{}));
    return read ? *std::move(read) : T{};
}

} // namespace

std::optional<GroupType> ParseGroupType(std::string_view text)
{
    if (const auto named = ParseEnum<GroupType>(text))
        return named;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: "1" gives Private, but "1x", an empty text or a number
    // too large for int gives nothing.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return static_cast<GroupType>(number);
}

bool GroupDatabaseData::IsUnreadable(std::string_view property) const
{
    return std::ranges::any_of(unreadable.Value, [property](const std::string& key) { return key == property; });
}

// The new value replaces the whole field and is not merged: a map arriving with one member leaves
// one member. Null clears a text, list or map and sets a number to 0. The key also leaves
// `unreadable`, so IsUnreadable answers false for it from then on.
void GroupDatabaseData::CheckAndApplyChanges(std::string_view key, const Json& value)
{
    // Each field takes what it can of the new value.
    std::erase_if(unreadable.Value, [key](const std::string& unread) { return unread == key; });
    if (key == "groupId")
        groupId = TextForm(value);
    else if (key == "groupName")
        groupName = TextForm(value);
    else if (key == "groupDescription")
        groupDescription = TextForm(value);
    else if (key == "groupAdminId")
        groupAdminId = TextForm(value);
    else if (key == "onlineAdminId")
        onlineAdminId = TextForm(value);
    else if (key == "currentTeamTournamentEventDate")
        currentTeamTournamentEventDate = TextForm(value);
    else if (key == "groupType") {
        // Going through TextForm lets 1, "1" and "Private" all mean the same kind. A value that
        // gives no kind leaves the old one in place.
        if (const auto type = ParseGroupType(TextForm(value)))
            groupType = *type;
    } else if (key == "requiredBrilliance")
        requiredBrilliance = static_cast<int>(IntegerForm(value));
    else if (key == "timestamp")
        timestamp = IntegerForm(value);
    else if (key == "latestMessageTimestamp")
        latestMessageTimestamp = IntegerForm(value);
    else if (key == "teamBadge")
        teamBadge = RecordForm<TeamBadge>(value);
    else if (key == "leaderboard")
        leaderboard = RecordForm<OrderedMap<std::string, LeaderboardUserData>>(value);
    else if (key == "tournamentData")
        tournamentData = ValueMap(value);
    else if (key == "memberIds")
        memberIds = TextArray(value);
    else if (key == "requestMemberIds")
        requestMemberIds = TextArray(value);
    else if (key == "onlineMemberIds")
        onlineMemberIds = TextArray(value);
    else if (key == "onlineMemberIds_v2")
        onlineMemberIds_v2 = TextArray(value);
    else if (key == "memberIds_v2")
        memberIds_v2 = ValueMap(value);
    else if (key == "requestMemberIds_v2")
        requestMemberIds_v2 = ValueMap(value);
    else if (key == "onlineMemberIds_v3")
        onlineMemberIds_v3 = ValueMap(value);
}

ServerTimeMessage ServerTimeMessage::From(const Message& message, OrderedMap<std::string, Json> placeholder)
{
    // The values are matched to the fields by position, so this order must follow the declaration
    // of ServerTimeMessage. The message's own timestamp is dropped.
    return {message.senderNickname, message.senderUserId,   message.text,
            message.time,           std::move(placeholder), message.messageType};
}

OrderedMap<std::string, Json> ServerTimestampPlaceholder()
{
    OrderedMap<std::string, Json> placeholder;
    // Kept in a local because AsObject points into it during the loop. The pointer is used
    // untested, so the stamp has to be a JSON object.
    const Json stamp = wire::realtime::ServerTimestamp();
    for (const auto& [key, value] : *stamp.AsObject())
        placeholder[key] = value;
    return placeholder;
}

DataAPIResponse GetDataAPIResponse(std::any data, std::optional<wire::Fault> error)
{
    DataAPIResponse response;
    // Must be read before `data` is moved from below. Result depends on the data alone; an error
    // is passed along beside it without changing it.
    response.Result = data.has_value();
    response.ErrorResponse = std::move(error);
    response.DataRespone = std::move(data);
    return response;
}

} // namespace quorvel
