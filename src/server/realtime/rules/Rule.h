#pragma once

#include "server/realtime/Rules.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the rules of each place share: the lookups, which stop the whole rule when the database cannot answer, the
// team that a record belongs to, and the plain reading of records.

namespace quorvel::server::realtime::rules {

using wire::realtime::ChildrenOf;
using wire::realtime::IsValidKey;
using wire::realtime::Normalized;
using wire::realtime::WithValueAt;

/// Thrown by a lookup that the database could not answer; the rule then answers with the fault, never an allowance.
struct FactUnavailable {
    wire::Fault fault;
};

/// The facts of one decision, with each backend role asked once.
class Ask {
public:
    explicit Ask(Facts& facts) : facts(facts) {}

    /// The record at `path`, or null.
    Json Record(const Path& path);
    Json Record(std::string_view path);
    /// The player's role in the backend group, or nothing for one who is no member.
    std::optional<std::string> Role(std::string_view groupId, std::string_view player);
    bool InGroup(std::string_view groupId, std::string_view player) { return Role(groupId, player).has_value(); }
    bool GroupExists(std::string_view groupId);
    std::int64_t GroupMemberCount(std::string_view groupId);
    std::int64_t Brilliance(std::string_view player);
    /// When the player's open application to the group was made; nothing when there is none.
    std::optional<std::int64_t> ApplicationMade(std::string_view groupId, std::string_view player);
    /// The newest messages of the team's chat, as its members read them.
    Json NewestMessages(std::string_view groupId);
    std::int64_t NowMs() const { return facts.NowMs(); }
    bool IsOffensive(std::string_view text) const { return facts.IsOffensive(text); }

private:
    Facts& facts;
    std::map<std::pair<std::string, std::string>, std::optional<std::string>, std::less<>> roles;
};

wire::Fault Refused(const Path& path, std::string_view why);

/// The value's text, or the empty text for anything else.
std::string_view TextOf(const Json& value);
/// Whether `map` holds a value under `key`.
bool Holds(const Json& map, std::string_view key);
/// The texts of a list (an array, or a map read back by index), in order.
std::vector<std::string> TextsOf(const Json& list);
/// The keys of both maps, each once, in the order they first appear.
std::vector<std::string> KeysOf(const Json& a, const Json& b);
/// Equal as the tree keeps them: the order of a map's keys does not count.
bool Same(const Json& a, const Json& b);

/// A name as others are shown it (see wire::ShownName): a text of at most `units` UTF-16 units, with no control or
/// format characters. The empty text is one.
bool IsShownName(const Json& value, std::size_t units);
/// A text that a player typed: at most `characters` characters, with no control characters (but line breaks where
/// `lines`) and none of the marks that turn the direction of the text around it.
bool IsTypedText(std::string_view text, std::size_t characters, bool lines = false);

/// A team, as its record stood before the write and as its backend group stands. Who belongs to a team, and who
/// leads it, is the backend group's to say: the record's member entries are a copy that the game keeps for its own
/// reading, and decide nothing.
class Team {
public:
    Team(Ask& ask, std::string id);

    const std::string& Id() const { return id; }
    const Json& Record() const { return record; }
    bool Exists() const { return !record.IsNull(); }

    /// In the backend group, in any role.
    bool IsMember(std::string_view player);
    /// In the backend group's admins' role.
    bool HoldsAdminRole(std::string_view player);
    /// The player that the record names as leader.
    std::string_view NamedLeader() const;
    /// Whether the backend group is still there.
    bool InBackend();
    /// Made in advance rather than by a player.
    bool PreCreated() const;
    /// The team's leader: holds the admins' role, and the record names the player as leader, or names nobody who is
    /// still a member (a leader who left without stepping down).
    bool IsAdmin(std::string_view player);

private:
    Ask& ask;
    std::string id;
    Json record;
};

/// The team of `player`, as the player's own record names it; empty when none.
std::string TeamOf(Ask& ask, std::string_view player);

/// The members' join times, the server's clock in whole seconds, are taken within this many seconds of the server's
/// own clock, since each device reckons the server's time from its own clock.
inline constexpr std::int64_t JoinTimeLeewaySeconds = 600;
/// A message is removed once it is older than this, in whole seconds.
inline constexpr std::int64_t MessageExpirySeconds = 2592000;
/// The longest chat line, as the chat's field takes it.
inline constexpr std::size_t MaxChatCharacters = 200;
/// The longest team description, as the team forms take it.
inline constexpr std::size_t MaxDescriptionCharacters = 120;
/// The most helps that a hint request takes.
inline constexpr int MaxHelps = 5;
/// A member asks for help with a hint at most once in this many seconds, counted from the stamp of the last request
/// that the chat still holds.
inline constexpr std::int64_t HintRequestWaitSeconds = 14400;

Refusal MayWriteUser(Ask& ask, std::string_view player, const RecordWrite& write);
Refusal MayWriteGroup(Ask& ask, std::string_view player, const RecordWrite& write);
Refusal MayWriteMessage(Ask& ask, std::string_view player, const RecordWrite& write);
Refusal MayWriteBoard(Ask& ask, std::string_view player, const RecordWrite& write);
Refusal MayReadMessages(Ask& ask, std::string_view player, const Path& path);

} // namespace quorvel::server::realtime::rules
