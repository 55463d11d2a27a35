#include "server/realtime/rules/Rule.h"
#include "wire/NameFilter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

// messages/<gid>/<id>: a team's chat. Members post as themselves, stamped by the server's clock; someone asking to join
// posts only the request to join. Members help with a hint request by adding themselves to it, and take out messages
// that have had their day: expired ones, requests to join that nobody waits on, and hint requests that their sender
// has collected or left behind. The admin takes out any message, and so clears the chat.

namespace quorvel::server::realtime::rules {

namespace {

constexpr int ChatType = 0;
constexpr int RequestType = 1;
constexpr int InfoType = 2;
constexpr std::array MessageKeys{"senderNickname", "senderUserId", "text", "time", "timestamp", "messageType"};
/// The longest sending time, which is the sender's date and time as text.
constexpr std::size_t MaxTimeCharacters = 32;
/// What the team's info lines say of the member named before them.
constexpr std::array InfoEndings{" joined the team", " left the team", " was kicked from the team",
                                 " has become the team leader", " has changed"};
constexpr std::array EditedProperties{"team's name", "team's description", "team's requirement", "team's badge",
                                      "team's group type"};
constexpr std::string_view NameStart = "<color=#F68E0B>";
constexpr std::string_view NameEnd = "</color>";

/// An info line as the team's flows make it: a member's name, then what befell them; an edit names what it changed.
bool IsInfoLine(std::string_view text)
{
    if (!text.starts_with(NameStart))
        return false;
    text.remove_prefix(NameStart.size());
    const std::size_t end = text.find(NameEnd);
    if (end == std::string_view::npos ||
        !IsShownName(Json(std::string(text.substr(0, end))), wire::MaxLengthPlayerName))
        return false;
    text.remove_prefix(end + NameEnd.size());
    const auto ending =
        std::ranges::find_if(InfoEndings, [&](std::string_view each) { return text.starts_with(each); });
    if (ending == InfoEndings.end())
        return false;
    text.remove_prefix(std::string_view(*ending).size());
    if (std::string_view(*ending) != " has changed")
        return text.empty();
    // " has changed", then " " and the first property, then ", " and each further one.
    for (std::string_view separator = " "; !text.empty(); separator = ", ") {
        if (!text.starts_with(separator))
            return false;
        text.remove_prefix(separator.size());
        const auto property =
            std::ranges::find_if(EditedProperties, [&](std::string_view each) { return text.starts_with(each); });
        if (property == EditedProperties.end())
            return false;
        text.remove_prefix(std::string_view(*property).size());
    }
    return true;
}

std::vector<std::string_view> Fields(std::string_view text)
{
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t bar = text.find('|');
        fields.push_back(text.substr(0, bar));
        if (bar == std::string_view::npos)
            return fields;
        text.remove_prefix(bar + 1);
    }
}

std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// A hint request as its text carries it: the helps so far and who gave them.
struct HintRequest {
    int helps = 0;
    std::vector<std::string_view> helpers;
};

bool IsRequest(const Json& message)
{
    return message["messageType"].AsInteger() == RequestType;
}

std::optional<HintRequest> HintOf(const Json& message)
{
    if (!IsRequest(message))
        return std::nullopt;
    const std::vector<std::string_view> fields = Fields(TextOf(message["text"]));
    if (fields.size() == 1) {
        // The older form: the number of helps alone.
        const auto helps = WholeNumber(fields[0]);
        return helps ? std::optional(HintRequest{*helps, {}}) : std::nullopt;
    }
    if (fields[0] != "HINT" && fields[0] != "0")
        return std::nullopt;
    const auto helps = WholeNumber(fields[1]);
    if (!helps)
        return std::nullopt;
    return HintRequest{*helps, {fields.begin() + 2, fields.end()}};
}

/// The player who asks to join, for a request to join.
std::optional<std::string_view> JoinerOf(const Json& message)
{
    if (!IsRequest(message))
        return std::nullopt;
    const std::vector<std::string_view> fields = Fields(TextOf(message["text"]));
    if (fields.size() != 2 || (fields[0] != "JOIN" && fields[0] != "1"))
        return std::nullopt;
    return fields[1];
}

class MessageRule {
public:
    MessageRule(Ask& ask, std::string_view player, const RecordWrite& write)
        : ask(ask), player(player), write(write), team(ask, write.record.Keys().at(1))
    {}

    Refusal Check()
    {
        if (write.before.IsNull())
            return Post();
        if (write.after.IsNull())
            return Remove();
        return Edit();
    }

private:
    Ask& ask;
    std::string_view player;
    const RecordWrite& write;
    Team team;

    Refusal No(std::string_view why) const { return Refused(write.record, why); }

    Refusal Post()
    {
        const Json& message = write.after;
        if (!team.Exists())
            return No("no such team");
        if (!message.AsObject())
            return No("a message is a record of its sender, text, time and kind");
        for (const auto& [key, value] : ChildrenOf(message))
            if (std::ranges::find(MessageKeys, key) == MessageKeys.end())
                return No(fmt::format("a message has no {}", key));
        if (TextOf(message["senderUserId"]) != player)
            return No("a message is posted by its sender");
        if (message["timestamp"] != wire::realtime::ServerTimestamp())
            return No("a message is stamped with the server's clock");
        if (const Json& nickname = message["senderNickname"];
            !nickname.IsNull() && !IsShownName(nickname, wire::MaxLengthPlayerName))
            return No(
                fmt::format("a sender's name has at most {} characters, none of them control or format characters",
                            wire::MaxLengthPlayerName));
        if (const Json& time = message["time"];
            !time.IsNull() && !(time.AsText() && IsTypedText(*time.AsText(), MaxTimeCharacters)))
            return No("a message's time is a short text");
        const std::optional<std::int64_t> type = message["messageType"].AsInteger();
        const std::string* text = message["text"].AsText();
        if (!type || !text)
            return No("a message has a text and a kind, which is a whole number");
        const std::string asks = "JOIN|" + std::string(player);
        switch (*type) {
        case ChatType:
            if (!IsTypedText(*text, MaxChatCharacters))
                return No(fmt::format("a chat line has at most {} characters, none of them control characters",
                                      MaxChatCharacters));
            break;
        case RequestType:
            if (*text == asks)
                return Asks();
            if (*text != "HINT|0")
                return No("a request asks for help with a hint, with no helps yet, or asks for the sender to join");
            if (AskedForHelpLately())
                return No(fmt::format("a member asks for help with a hint once in {} seconds", HintRequestWaitSeconds));
            break;
        case InfoType:
            if (!IsInfoLine(*text))
                return No("an info line names a member and what befell them");
            break;
        default: return No("a message is a chat line, a request or an info line");
        }
        if (!team.IsMember(player))
            return No("only members post to a team, and others only their request to join once they have asked");
        return {};
    }

    /// A request to join: one for each time the player asks, from the one who asks, while the team and its backend
    /// group hold the request. A request that the chat still shows, and that was posted since the player asked, is
    /// that time's.
    Refusal Asks()
    {
        const std::optional<std::int64_t> asked = ask.ApplicationMade(team.Id(), player);
        if (!asked || !Holds(team.Record()["requestMemberIds_v2"], player))
            return No("only members post to a team, and others only their request to join once they have asked");
        for (const auto& [id, shown] : ChildrenOf(ask.NewestMessages(team.Id())))
            if (JoinerOf(shown) == std::optional<std::string_view>(player) &&
                shown["timestamp"].AsInteger().value_or(0) >= *asked)
                return No("the player's request to join is in the chat already");
        return {};
    }

    /// Whether the chat holds a hint request of the player's stamped within the wait.
    bool AskedForHelpLately()
    {
        for (const auto& [id, shown] : ChildrenOf(ask.NewestMessages(team.Id())))
            if (HintOf(shown) && TextOf(shown["senderUserId"]) == player &&
                ask.NowMs() - shown["timestamp"].AsInteger().value_or(0) < HintRequestWaitSeconds * 1000)
                return true;
        return false;
    }

    Refusal Edit()
    {
        const Json& before = write.before;
        const Json& after = write.after;
        if (!team.IsMember(player))
            return No("only members change a team's messages");
        for (const std::string& key : KeysOf(before, after))
            if (key != "text" && !Same(before[key], after[key]))
                return No(fmt::format("a message's {} stays as posted", key));
        const std::optional<HintRequest> request = HintOf(before);
        if (!request)
            return No("only a hint request is changed, by helping with it");
        const std::string_view sender = TextOf(before["senderUserId"]);
        if (sender == player || request->helps >= MaxHelps ||
            std::ranges::find(request->helpers, player) != request->helpers.end())
            return No("a member helps once with another member's hint request, until it has all its helps");
        std::string helped = fmt::format("HINT|{}", request->helps + 1);
        for (std::string_view helper : request->helpers)
            helped += fmt::format("|{}", helper);
        helped += fmt::format("|{}", player);
        if (TextOf(after["text"]) != helped)
            return No("a help adds one to the count, and the helper to those who helped");
        return {};
    }

    Refusal Remove()
    {
        const Json& message = write.before;
        // What is left of a team that is gone is anyone's to clear; and the leader of a team made in advance clears
        // its chat on leaving it, once out of its backend group.
        if (!team.Exists() || team.IsAdmin(player) ||
            (team.PreCreated() && team.NamedLeader() == player && !team.IsMember(player)))
            return {};
        if (!team.IsMember(player))
            return No("only members take out a team's messages");
        if (const std::optional<std::int64_t> stamped = message["timestamp"].AsInteger();
            stamped && ask.NowMs() / 1000 - *stamped / 1000 > MessageExpirySeconds)
            return {};
        if (const std::optional<std::string_view> joiner = JoinerOf(message))
            if (!Holds(team.Record()["requestMemberIds_v2"], *joiner) || team.IsMember(*joiner))
                return {};
        if (const std::optional<HintRequest> request = HintOf(message)) {
            const std::string_view sender = TextOf(message["senderUserId"]);
            if ((sender == player && request->helps >= MaxHelps) || !team.IsMember(sender))
                return {};
        }
        return No("a member takes out only expired messages, and requests that nobody waits on");
    }
};

} // namespace

Refusal MayWriteMessage(Ask& ask, std::string_view player, const RecordWrite& write)
{
    return MessageRule(ask, player, write).Check();
}

Refusal MayReadMessages(Ask& ask, std::string_view player, const Path& path)
{
    if (path.Depth() < 2)
        return Refused(path, "only a team's members read its messages");
    Team team(ask, path.Keys()[1]);
    if (!team.IsMember(player))
        return Refused(path, "only a team's members read its messages");
    return {};
}

} // namespace quorvel::server::realtime::rules
