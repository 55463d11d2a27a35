#include "server/realtime/rules/Rule.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

// messages/<gid>/<id>: a team's chat. Members post as themselves, stamped by the server's clock; someone asking to join
// posts only the request to join. Members help with a hint request by adding themselves to it, and take out messages
// that have had their day: expired ones, requests to join that nobody waits on, and hint requests that their sender
// has collected or left behind. The admin takes out any message, and so clears the chat.

namespace quorvel::server::realtime::rules {

namespace {

constexpr int RequestType = 1;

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
        if (TextOf(message["senderUserId"]) != player)
            return No("a message is posted by its sender");
        if (message["timestamp"] != wire::realtime::ServerTimestamp())
            return No("a message is stamped with the server's clock");
        const std::optional<std::string_view> joiner = JoinerOf(message);
        if (joiner && *joiner != player)
            return No("a request to join is made by the one who asks");
        if (const std::optional<HintRequest> request = HintOf(message); request && request->helps != 0)
            return No("a hint request starts with no helps");
        if (team.IsMember(player))
            return {};
        if (joiner && Holds(team.Record()["requestMemberIds_v2"], player))
            return {};
        return No("only members post to a team, and others only their request to join once they have asked");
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
        // What is left of a team that is gone is anyone's to clear.
        if (!team.Exists() || team.IsAdmin(player))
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
