#pragma once

#include "teams/records/TeamRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the team chat makes of each message: whether it shows, and what the admin's or a member's client tidies away.

namespace quorvel::chat_rules {

/// What one client knows when a message arrives or changes.
struct Viewer {
    std::string_view userId;
    bool isAdmin = false;
    const GroupDatabaseData* group = nullptr;
    const std::vector<std::string>* reportChatMessageIds = nullptr;
    /// Whether this client shows a join request of that applicant already.
    bool hasJoinRequestFrom = false;
};

struct Verdict {
    bool show = false;
    /// This client deletes the message from the tree: a duplicate or stale join request, seen by the admin.
    bool deleteFromTree = false;
    /// The player's own hint request: the server second it was made, which locks the request button.
    std::optional<std::int64_t> ownRequestTime;
    /// Another member's open hint request, kept so that it can be tidied when that member leaves.
    bool keepAsOpenHint = false;
    /// Another member's hint request that is complete, no longer kept.
    bool dropOpenHint = false;
    /// A join request shown to the admin, kept once per applicant.
    bool keepAsJoinRequest = false;
};

/// The longest text and sender's name together that a line of the chat shows: a member's client sends a chat line of
/// 200 characters at most, and the requests and info lines it makes are shorter.
inline constexpr std::size_t MaxShownMessageBytes = 1024;

/// Whether the chat can show the message at all: one of the kinds it knows, of a size that a client sends.
bool IsShowable(const Message& message);

Verdict CanShowMessage(const Message& message, std::string_view messageId, const Viewer& viewer);

/// The kind of a request's text: its first field by name, NONE when that is no kind.
RequestType GetRequestType(std::string_view text);

/// A message is deleted when it is older than the expiry, in whole seconds of the tree's clock.
bool IsExpired(double serverNowSeconds, std::int64_t timestampMs, std::int64_t expirySeconds);

/// The age of a message as its bubble shows it: "3h 5m" under a day, "1d 2h" after.
std::string MessageAge(std::int64_t ageSeconds);

/// The hint request's text once `helperId` has helped, from the text as it stands now: one help more, up to five, and
/// the helper named once. Nothing when the request is complete, the helper has helped already, is its requester, or
/// the text is no hint request; so a help merged into a fresh copy of the text never counts twice.
std::optional<std::string> AddHelp(std::string_view text, std::string_view helperId, std::string_view requesterId);

/// Seconds left before the player may ask for a hint again; 0 once they may.
double RequestHintWait(double serverNowSeconds, std::int64_t requestHintTime);

} // namespace quorvel::chat_rules
