/*
 * Decides what a client does with a team chat message, and holds the small sums for ages, expiry,
 * helps and waits. CanShowMessage first drops what IsShowable rejects, then judges by kind,
 * passing requests to JoinRequest or HintRequest according to their first text field. Nothing here
 * keeps state or touches the database: the Verdict tells the caller what to do.
 */
#include "teams/chat/ChatRules.h"

#include "engine/data/EnumNames.h"
#include "teams/records/TeamFeatureConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quorvel::chat_rules {
namespace {

// Takes the number only when the whole text is one: "3" gives 3, while "3x", " 3" and an empty
// text give nothing.
std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

Verdict HintRequest(const Message& message, const std::vector<std::string>& fields, const Viewer& viewer)
{
    Verdict verdict;
    // The player's own request is judged before the help count, so it shows even when complete.
    if (message.senderUserId == viewer.userId) {
        verdict.ownRequestTime = message.timestamp / 1000;
        verdict.show = true;
        return verdict;
    }
    // A count that is no whole number is read as 0, which leaves the request open.
    if (WholeNumber(fields[1]).value_or(0) >= TeamFeatureConfig::MaxHelpCount) {
        verdict.dropOpenHint = true;
        return verdict;
    }
    verdict.keepAsOpenHint = true;
    // The fields from the third on are helper ids. A request the viewer has helped is hidden, yet
    // still kept as open.
    verdict.show = std::find(fields.begin() + 2, fields.end(), viewer.userId) == fields.end();
    return verdict;
}

Verdict JoinRequest(const Message& message, const Viewer& viewer)
{
    Verdict verdict;
    if (!viewer.isAdmin)
        return verdict;
    const bool pending = viewer.group && viewer.group->HasRequestMember(message.senderUserId) &&
                         !viewer.group->HasMember(message.senderUserId);
    if (!viewer.hasJoinRequestFrom && pending) {
        verdict.show = true;
        verdict.keepAsJoinRequest = true;
    } else {
        verdict.deleteFromTree = true;
    }
    return verdict;
}

} // namespace

RequestType GetRequestType(std::string_view text)
{
    return ParseEnum<RequestType>(team_texts::Split(text).front()).value_or(RequestType::NONE);
}

bool IsShowable(const Message& message)
{
    // A kind outside the list, or texts longer than any a member's client sends, is no line of the chat: it is left
    // out, and the rest shows.
    const int kind = int(message.messageType);
    return kind >= int(MessageType::CHAT) && kind <= int(MessageType::INBOX) &&
           message.text.size() + message.senderNickname.size() <= MaxShownMessageBytes;
}

Verdict CanShowMessage(const Message& message, std::string_view messageId, const Viewer& viewer)
{
    if (!IsShowable(message))
        return {};
    if (message.messageType == MessageType::CHAT) {
        const auto* reported = viewer.reportChatMessageIds;
        // Without a list of reports, no chat line is hidden.
        return {.show = !reported || std::ranges::find(*reported, messageId) == reported->end()};
    }
    if (message.messageType == MessageType::REQUEST) {
        const std::vector<std::string> fields = team_texts::Split(message.text);
        if (fields.size() >= 2) {
            // An unknown kind is judged as a hint here, whereas GetRequestType answers NONE for
            // it.
            const RequestType kind = ParseEnum<RequestType>(fields[0]).value_or(RequestType::HINT);
            if (kind == RequestType::JOIN)
                return JoinRequest(message, viewer);
            return HintRequest(message, fields, viewer);
        }
    }
    return {.show = true};
}

bool IsExpired(double serverNowSeconds, std::int64_t timestampMs, std::int64_t expirySeconds)
{
    // The division drops the milliseconds, so 1999 counts as second 1. An age equal to the expiry
    // is not yet expired.
    return serverNowSeconds - double(timestampMs / 1000) > double(expirySeconds);
}

std::string MessageAge(std::int64_t ageSeconds)
{
    // An age below zero shows as "0h 0m". For 93900 seconds, one day leaves 7500, which gives "1d
    // 2h".
    ageSeconds = std::max<std::int64_t>(ageSeconds, 0);
    const std::int64_t days = ageSeconds / 86400;
    const std::int64_t hours = ageSeconds % 86400 / 3600;
    if (days <= 0)
        return fmt::format("{}h {}m", hours, ageSeconds % 3600 / 60);
    return fmt::format("{}d {}h", days, hours);
}

std::optional<std::string> AddHelp(std::string_view text, std::string_view helperId, std::string_view requesterId)
{
    if (helperId.empty() || helperId == requesterId || team_texts::RequestKind(text) != RequestType::HINT)
        return std::nullopt;
    team_texts::HintRequest request = team_texts::ReadHintRequest(text);
    if (request.helpCount >= TeamFeatureConfig::MaxHelpCount ||
        std::ranges::find(request.helperIds, helperId) != request.helperIds.end())
        return std::nullopt;
    // The clamp also lifts a negative count read from the text: -3 becomes 0.
    request.helpCount = std::clamp(request.helpCount + 1, 0, TeamFeatureConfig::MaxHelpCount);
    request.helperIds.emplace_back(helperId);
    return team_texts::WriteHintRequest(request);
}

double RequestHintWait(double serverNowSeconds, std::int64_t requestHintTime)
{
    const double elapsed = serverNowSeconds - double(requestHintTime);
    return elapsed < TeamFeatureConfig::MaxRequestHintTime ? TeamFeatureConfig::MaxRequestHintTime - elapsed : 0;
}

} // namespace quorvel::chat_rules
