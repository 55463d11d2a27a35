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

/// The facts of one decision, with each backend membership asked once.
class Ask {
public:
    explicit Ask(Facts& facts) : facts(facts) {}

    /// The record at `path`, or null.
    Json Record(const Path& path);
    Json Record(std::string_view path);
    bool InGroup(std::string_view groupId, std::string_view player);
    std::int64_t NowMs() const { return facts.NowMs(); }

private:
    Facts& facts;
    std::map<std::pair<std::string, std::string>, bool, std::less<>> memberships;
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

/// A team, as its record stood before the write and as its backend group stands.
class Team {
public:
    Team(Ask& ask, std::string id);

    const std::string& Id() const { return id; }
    const Json& Record() const { return record; }
    bool Exists() const { return !record.IsNull(); }

    /// In the backend group, in any role.
    bool InBackend(std::string_view player);
    /// A member: in the backend group, or among the member entries of `asRecorded` (the record before the write
    /// unless another is given).
    bool IsMember(std::string_view player);
    bool IsMember(std::string_view player, const Json& asRecorded);
    /// The team's leader: named as its admin, and still a member.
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
/// The most helps that a hint request takes.
inline constexpr int MaxHelps = 5;

Refusal MayWriteUser(Ask& ask, std::string_view player, const RecordWrite& write);
Refusal MayWriteGroup(Ask& ask, std::string_view player, const RecordWrite& write);
Refusal MayWriteMessage(Ask& ask, std::string_view player, const RecordWrite& write);
Refusal MayWriteBoard(Ask& ask, std::string_view player, const RecordWrite& write);
Refusal MayReadMessages(Ask& ask, std::string_view player, const Path& path);

} // namespace quorvel::server::realtime::rules
