/*
 * Supplies the team feature's built-in ages and shared popups, and converts between small records
 * and the "|"-separated texts kept in requests and inbox entries. The popups live in one static
 * set, and each getter returns a reference into it, so changes made through a getter are seen by
 * later callers. The text readers rest on Split, which returns at least one part, so taking the
 * first part needs no check. Readers answer malformed text with NONE, zero or an empty string
 * instead of an error.
 */
#include "teams/records/TeamFeatureConfig.h"

#include "engine/storage/Preferences.h"
#include "engine/text/TextLabel.h"
#include "ui/screens/popups/PopupAction.h"
#include "ui/screens/popups/PopupMessage.h"
#include "wire/Realtime.h"

#include <charconv>

namespace quorvel {
namespace {

// 30 days of 86400 seconds; the constant below is 14 days.
constexpr std::int64_t MessageExpiredSeconds = 2592000;
constexpr std::int64_t PreCreateGroupExpiredSeconds = 1209600;

PopupInfo MessagePopup(std::string label, std::string message)
{
    return PopupInfo{.Datas = PopupMessage::PopupData{std::move(label), std::move(message), "Got it"}};
}

struct Popups {
    PopupInfo request = MessagePopup("REQUEST SENT", "Your join request has been sent. Please wait for approval.");
    PopupInfo noSearchResult = MessagePopup("SEARCH", "No result.");
    PopupInfo invalidName =
        MessagePopup("INVALID", "Make sure you use appropriate language in the team name and description.<br>Team "
                                "name is 3-15 chars.");
    PopupInfo groupFull = MessagePopup("", "Sorry, that team is full.");
    PopupInfo nameExist = MessagePopup("", "This group name is already in use. Try another one.");
    PopupInfo invalidSearch = MessagePopup("INVALID", "At least 3 characters.");
    PopupInfo leave{.Datas = PopupAction::PopupData{
                        .label = "LEAVE TEAM",
                        .message = "Are you sure?<br>All of your help requests and records will be deleted.",
                        .okButtonText = "LEAVE",
                        .cancelButtonText = "NOT NOW",
                        .switchButtonColor = false,
                        .isCloseAfterClick = true,
                        .isForceShowCloseButton = false,
                    }};
};

// The set is built on the first call and lives until the program ends, so references from the
// getters stay valid. A caller that attaches actions must set each one it relies on, because those
// of an earlier opening remain.
Popups& AllPopups()
{
    static Popups popups;
    return popups;
}

} // namespace

// The getters keep the built-in ages: the developer panel's values are only remembered.
std::int64_t TeamFeatureConfig::MessageExpiredTime()
{
    return MessageExpiredSeconds;
}
void TeamFeatureConfig::SetMessageExpiredTime(std::int64_t seconds)
{
    Preferences::SetInt("MessageExpiredTimeKey", static_cast<int>(seconds));
}
std::int64_t TeamFeatureConfig::PreCreateGroupExpiredTime()
{
    return PreCreateGroupExpiredSeconds;
}
void TeamFeatureConfig::SetPreCreateGroupExpiredTime(std::int64_t seconds)
{
    Preferences::SetInt("PreCreateGroupExpiredTimeKey", static_cast<int>(seconds));
}

PopupInfo& TeamFeatureConfig::RequestPopupInfo()
{
    return AllPopups().request;
}
PopupInfo& TeamFeatureConfig::NoSearchResultPopupInfo()
{
    return AllPopups().noSearchResult;
}
PopupInfo& TeamFeatureConfig::InvalidNamePopupInfo()
{
    return AllPopups().invalidName;
}
PopupInfo& TeamFeatureConfig::GroupFullPopupInfo()
{
    return AllPopups().groupFull;
}
PopupInfo& TeamFeatureConfig::NameExistPopupInfo()
{
    return AllPopups().nameExist;
}
PopupInfo& TeamFeatureConfig::InvalidSearchPopupInfo()
{
    return AllPopups().invalidSearch;
}
PopupInfo& TeamFeatureConfig::LeavePopupInfo()
{
    return AllPopups().leave;
}

// Only the first "{0}" is filled, and a format without one comes back unchanged. The nickname is
// inserted after the search, so a "{0}" inside it is left as text.
std::string FormatTeamInfo(std::string_view format, std::string_view nickname)
{
    std::string text(format);
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, EscapeMarkup(nickname));
    return text;
}

namespace team_texts {

// Keeps empty parts: "a||b" gives "a", "" and "b", a trailing "|" adds an empty last part, and
// empty text gives one empty part.
std::vector<std::string> Split(std::string_view text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        // With no further bar the length is npos, which makes substr take the rest of the text.
        parts.emplace_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos)
            return parts;
        start = bar + 1;
    }
}

// The bar is looked for first because an old request such as "3" holds no kind name to parse. A
// first part that names no kind gives NONE.
RequestType RequestKind(std::string_view text)
{
    if (text.find('|') == std::string_view::npos)
        return RequestType::HINT;
    return ParseEnum<RequestType>(Split(text).front()).value_or(RequestType::NONE);
}

// "HINT|2|a|b" gives a helpCount of 2 and helpers a and b, while the old "3" gives 3 and no
// helpers. The kind itself is not checked here, so call RequestKind first.
HintRequest ReadHintRequest(std::string_view text)
{
    const std::vector<std::string> parts = Split(text);
    // The old form is the number alone.
    const std::size_t numberAt = parts.size() == 1 ? 0 : 1;
    HintRequest request;
    if (numberAt < parts.size()) {
        const std::string& number = parts[numberAt];
        // A part that does not start with a number leaves helpCount at its default 0, since
        // from_chars writes nothing on failure.
        std::from_chars(number.data(), number.data() + number.size(), request.helpCount);
    }
    for (std::size_t index = numberAt + 1; index < parts.size(); ++index)
        request.helperIds.push_back(parts[index]);
    return request;
}

// Writes the new form even for a request read from the old one. An id must not contain "|", or
// ReadHintRequest would split it into two helpers.
std::string WriteHintRequest(const HintRequest& request)
{
    std::string text = EnumName(RequestType::HINT) + "|" + std::to_string(request.helpCount);
    for (const std::string& id : request.helperIds)
        text += "|" + id;
    return text;
}

std::string JoinRequest(std::string_view userId)
{
    return EnumName(RequestType::JOIN) + "|" + std::string(userId);
}

std::string JoinRequester(std::string_view text)
{
    const std::vector<std::string> parts = Split(text);
    // The size is tested first, so parts[1] exists when it is read. Further parts are ignored.
    if (parts.size() < 2 || parts[0] != EnumName(RequestType::JOIN) || !IsSafeId(parts[1]))
        return {};
    return parts[1];
}

// Refuses an empty id and one with ".." anywhere in it, besides what the realtime key rule
// refuses.
bool IsSafeId(std::string_view id)
{
    return !id.empty() && id.find("..") == std::string_view::npos && wire::realtime::IsValidKey(id);
}

// The kind's name alone, without a bar: InboxKind still reads it, and InboxText gives an empty
// string for it.
std::string KickEntry()
{
    return EnumName(MessageType::KICK);
}
std::string LeaderEntry()
{
    return EnumName(MessageType::INBOX) + "|" + std::string(BecameLeaderText);
}

MessageType InboxKind(std::string_view entry)
{
    return ParseEnum<MessageType>(Split(entry).front()).value_or(MessageType::NONE);
}

// Cuts at the first bar instead of using Split, so a text with bars of its own stays whole:
// "INBOX|a|b" gives "a|b".
std::string InboxText(std::string_view entry)
{
    const std::size_t bar = entry.find('|');
    return bar == std::string_view::npos ? std::string() : std::string(entry.substr(bar + 1));
}

} // namespace team_texts

} // namespace quorvel
