#pragma once

#include "engine/data/Json.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace quorvel::server {

struct Context;

/// The user data key of a player's compensation inbox, which the operator fills and the player may only empty.
inline constexpr std::string_view InboxKey = "InboxRewardsData";
/// Stamped by the server in the inbox's record: "Version" grows with each write of it, and "Emptied" is the version
/// that the last emptying wrote. A client that claimed the record of version V knows its emptying went through once
/// "Emptied" is above V, and otherwise that the inbox still holds that record, with any later grant added to it.
inline constexpr std::string_view InboxVersion = "Version";
inline constexpr std::string_view InboxEmptied = "Emptied";

/// The version that an inbox's text carries; 0 for a record written before versions were stamped.
std::int64_t InboxStamp(const Json& record, std::string_view name);

/// What each player last read of their inbox on this instance, so that a claim empties only what the player saw: a
/// grant that came after the read stays for the next one. A client's requests all reach the instance it is connected
/// to.
class InboxReads {
public:
    /// `value` is none when the inbox was empty.
    void Read(const std::string& player, std::optional<std::string> value);
    /// Nothing when the player has not read their inbox here; else what they read.
    std::optional<std::optional<std::string>> Seen(const std::string& player) const;
    void Forget(const std::string& player);

private:
    mutable std::mutex mutex;
    std::unordered_map<std::string, std::optional<std::string>> seen;
};

/// "sendInboxRewards" and "getGameClassicData".
void AddInboxFunctions(Context& context);

} // namespace quorvel::server
