#pragma once

#include "teams/records/TeamRecords.h"

#include <string_view>

namespace quorvel::TeamUtils {

/// How a team is joined, as the screens write it: "ANYONE", "BY REQUEST", or "NONE" for a kind that is neither.
std::string_view ToName(GroupType type);
/// Anyone may join at once.
bool IsPublicGroup(GroupType type);
/// Made in advance rather than by a player.
bool IsPreCreateGroup(GroupType type);

} // namespace quorvel::TeamUtils
