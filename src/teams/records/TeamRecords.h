#pragma once

#include "engine/data/EnumNames.h"
#include "engine/data/Json.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/Record.h"
#include "wire/Frames.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the team feature keeps in the realtime tree and passes between its layers. The field names are the tree's
// keys, and enums are stored as their numbers. The tree keeps no empty array or map, so a record read back holds
// empty ones where it wrote them.

namespace quorvel {

/// With bit 1 clear anyone may join at once; with it set a player must ask and be accepted. The PreCreate kinds are
/// teams made in advance rather than by a player.
enum class GroupType { None = -1, Public = 0, Private = 1, PublicPreCreate = 2, PrivatePreCreate = 3 };
QUORVEL_ENUM(GroupType, None, Public, Private, PublicPreCreate, PrivatePreCreate)

enum class MessageType { NONE = -1, CHAT = 0, REQUEST = 1, INFO = 2, KICK = 3, INBOX = 4 };
QUORVEL_ENUM(MessageType, NONE, CHAT, REQUEST, INFO, KICK, INBOX)

enum class RequestType { NONE = -1, HINT = 0, JOIN = 1 };
QUORVEL_ENUM(RequestType, NONE, HINT, JOIN)

/// Whether a player must ask to join a team of this kind.
constexpr bool IsByRequest(GroupType type)
{
    return (static_cast<int>(type) & ~2) != 0;
}

/// A kind given by its number ("1") or by its name ("Private").
std::optional<GroupType> ParseGroupType(std::string_view text);

/// The player's team user, under users/<user id>.
struct User {
    std::string nickname;
    std::string groupId;
    int avatarId = 0;
    int brilliance = 0;
    int helpCount = 0;
    std::vector<std::string> requestGroupIds;
    std::vector<int> doneTutorialSteps;
    std::int64_t latestReadMessageTimestamp = 0;
    std::vector<std::string> inboxMessages;
    std::string currentTeamTournamentEventDate;
    std::vector<std::string> reportChatMessageIds;

    User Clone() const { return *this; }
};
QUORVEL_RECORD(User, nickname, groupId, avatarId, brilliance, helpCount, requestGroupIds, doneTutorialSteps,
               latestReadMessageTimestamp, inboxMessages, currentTeamTournamentEventDate, reportChatMessageIds)

/// Indexes into the four lists of the badge art.
struct TeamBadge {
    int iconId = 0;
    int patternId = 0;
    int backgroundId = 0;
    int colorId = 0;

    bool operator==(const TeamBadge&) const = default;
};
QUORVEL_RECORD(TeamBadge, iconId, patternId, backgroundId, colorId)

/// One member's line of the team's members list. `rank` is never stored other than 0: the device sets it.
struct LeaderboardUserData {
    std::string userId;
    std::string nickname;
    int avatarId = 0;
    int brilliance = 0;
    int helpCount = 0;
    int rank = 0;
};
QUORVEL_RECORD(LeaderboardUserData, userId, nickname, avatarId, brilliance, helpCount, rank)

/// A team, under groups/<group id>. The maps are what membership, requests and presence are counted on; the arrays
/// beside them are kept for older clients.
struct GroupDatabaseData {
    std::string groupId;
    GroupType groupType = GroupType::Public;
    std::string groupName;
    std::string groupDescription;
    int requiredBrilliance = 0;
    TeamBadge teamBadge;
    std::string groupAdminId;
    std::string onlineAdminId;
    std::vector<std::string> memberIds;
    std::vector<std::string> requestMemberIds;
    std::vector<std::string> onlineMemberIds;
    std::vector<std::string> onlineMemberIds_v2;
    /// Member -> join time in server seconds, or the member's 1-based place in `memberIds` for converted teams.
    OrderedMap<std::string, Json> memberIds_v2;
    OrderedMap<std::string, Json> requestMemberIds_v2;
    OrderedMap<std::string, Json> onlineMemberIds_v3;
    OrderedMap<std::string, LeaderboardUserData> leaderboard;
    std::int64_t timestamp = 0;
    std::int64_t latestMessageTimestamp = 0;
    /// Event key -> the team's record of that team tournament, as the tree holds it.
    OrderedMap<std::string, Json> tournamentData;
    std::string currentTeamTournamentEventDate;
    /// The properties that the tree held in a form that could not be read: each keeps its default here.
    NotStored<std::vector<std::string>> unreadable;

    GroupDatabaseData Clone() const { return *this; }
    /// Whether the tree's `property` of this team could not be read.
    bool IsUnreadable(std::string_view property) const;

    bool IsValidData() const { return !groupId.empty() && !groupName.empty(); }
    int GetMemberCount() const { return static_cast<int>(memberIds_v2.size()); }
    bool HasMember(std::string_view userId) const { return memberIds_v2.contains(userId); }
    int GetOnlineMemberCount() const { return static_cast<int>(onlineMemberIds_v3.size()); }
    bool HasOnlineMember(std::string_view userId) const { return onlineMemberIds_v3.contains(userId); }
    bool HasRequestMember(std::string_view userId) const { return requestMemberIds_v2.contains(userId); }

    /// Sets the one field named `key` from a value of the tree; an unknown key changes nothing. The field gets a new
    /// object, so a copy taken before keeps the old one.
    void CheckAndApplyChanges(std::string_view key, const Json& value);
};
QUORVEL_RECORD(GroupDatabaseData, groupId, groupType, groupName, groupDescription, requiredBrilliance, teamBadge,
               groupAdminId, onlineAdminId, memberIds, requestMemberIds, onlineMemberIds, onlineMemberIds_v2,
               memberIds_v2, requestMemberIds_v2, onlineMemberIds_v3, leaderboard, timestamp, latestMessageTimestamp,
               tournamentData, currentTeamTournamentEventDate)

/// One chat line under messages/<group id>/<message id>.
struct Message {
    std::string senderNickname;
    std::string senderUserId;
    std::string text;
    /// The sender's UTC time, for people; nothing parses it.
    std::string time;
    /// The tree's clock in milliseconds when it stored the line.
    std::int64_t timestamp = 0;
    MessageType messageType = MessageType::CHAT;
};
QUORVEL_RECORD(Message, senderNickname, senderUserId, text, time, timestamp, messageType)

/// A message as it is posted: the tree stamps `timestamp` with its own clock.
struct ServerTimeMessage {
    std::string senderNickname;
    std::string senderUserId;
    std::string text;
    std::string time;
    OrderedMap<std::string, Json> timestamp;
    MessageType messageType = MessageType::CHAT;

    /// Copies everything but the time stamp, which becomes `placeholder`.
    static ServerTimeMessage From(const Message& message, OrderedMap<std::string, Json> placeholder);
};
QUORVEL_RECORD(ServerTimeMessage, senderNickname, senderUserId, text, time, timestamp, messageType)

/// The placeholder map {".sv": "timestamp"}.
OrderedMap<std::string, Json> ServerTimestampPlaceholder();

/// A chat line as the chat view holds it; never stored.
struct BubbleData {
    std::string messageId;
    MessageType messageType = MessageType::CHAT;
    std::string senderNickname;
    std::string senderUserId;
    int avatarId = 0;
    std::string time;
    std::int64_t timestamp = 0;
    std::string message;
    bool isOwner = false;
};

/// The team's profile as the backend group's data object keeps it.
struct GroupInfo {
    std::string GroupName;
    std::string GroupDescription;
    int BrillianceRequired = 0;
    int TypeJoin = 0;
    quorvel::TeamBadge TeamBadge;
};
QUORVEL_RECORD(GroupInfo, GroupName, GroupDescription, BrillianceRequired, TypeJoin, TeamBadge)

struct GroupRoleData {
    std::string RoleId;
    std::string RoleName;
};

/// One backend group that the player belongs to.
struct UserGroupData {
    std::string groupId;
    std::string groupType;
    std::string groupName;
    std::vector<GroupRoleData> groupRoles;
};

/// The groups client's answer to every request. `DataRespone` holds the answer record (one of wire/Groups.h's, a
/// wire::ExecuteFunctionResult, or the sent request where the Part of the request says so).
struct DataAPIResponse {
    bool Result = false;
    std::optional<wire::Fault> ErrorResponse;
    std::any DataRespone;

    template <class T>
    const T* Data() const
    {
        return std::any_cast<T>(&DataRespone);
    }
};

DataAPIResponse GetDataAPIResponse(std::any data, std::optional<wire::Fault> error);

} // namespace quorvel
