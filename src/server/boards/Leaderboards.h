#pragma once

#include "engine/data/Json.h"
#include "server/db/Sql.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvel::wire {
class NameOffensive;
}

namespace quorvel::server {
struct Context;
}

namespace quorvel::server::boards {

class Boards;

/// How a player shows on a board: a real player's from the decoration record of their user data, a resident's from
/// the seeding and the clock.
struct Profile {
    std::string Name = "Player_";
    std::int64_t AvatarId = 1;
    std::int64_t TileId = 0;
    std::int64_t BGId = 0;
    std::int64_t Level = 0;
};

/// The user data key whose record holds a player's name, equipped decorations and level.
inline constexpr std::string_view ProfileKey = "DecorationData";

/// The profile of each player, by id, their names filtered. A player without a record shows the defaults.
Result<std::unordered_map<std::string, Profile>> ReadProfiles(db::Transaction& transaction, const Boards& boards,
                                                              const wire::NameOffensive& names,
                                                              const std::vector<std::string>& players,
                                                              std::int64_t now);

/// A leaderboard row: "Name", "Rank", "AvatarId", "TileId", "BGId", "Level", "Brilliance".
Json Row(const Profile& profile, std::int64_t rank, std::int64_t brilliance);

/// The leaderboard functions: "getLeaderboardV3".
void AddLeaderboardFunctions(Context& context);

} // namespace quorvel::server::boards
