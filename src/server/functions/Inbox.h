#pragma once

#include "engine/data/Json.h"
#include "wire/PlayerData.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel::server {

struct Context;

/// The user data key of a player's compensation inbox, which the operator fills and the player may only empty.
inline constexpr std::string_view InboxKey = wire::InboxKey;
/// Stamped by the server in the inbox's record: "Version" grows with each write of it, and "Emptied" is the version
/// that the last emptying wrote. A client that claimed the record of version V knows its emptying went through once
/// "Emptied" is above V, and otherwise that the inbox still holds that record, with any later grant added to it.
inline constexpr std::string_view InboxVersion = "Version";
inline constexpr std::string_view InboxEmptied = "Emptied";

/// The version that an inbox's text carries; 0 for a record written before versions were stamped.
std::int64_t InboxStamp(const Json& record, std::string_view name);

/// "sendInboxRewards" and "getGameClassicData".
void AddInboxFunctions(Context& context);

} // namespace quorvel::server
