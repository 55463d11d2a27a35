#pragma once

#include <string>
#include <string_view>

/// The names of the brilliance boards, which the backend's facade posts to and the leaderboards read.
namespace quorvel::DecorationSetting {

inline constexpr const char* LeaderboardAllTimeWorldWide = "WorldWide";
inline constexpr const char* LeaderboardMonthlyWorldWide = "Monthly";

/// The statistic of a board: the regional ones are named after the region, the monthly ones end in "_Monthly".
inline std::string GetLeaderboardKey(bool isAllTime, bool isWorldWide, std::string_view region)
{
    if (isWorldWide)
        return isAllTime ? LeaderboardAllTimeWorldWide : LeaderboardMonthlyWorldWide;
    return isAllTime ? std::string(region) : std::string(region) + "_Monthly";
}

} // namespace quorvel::DecorationSetting
