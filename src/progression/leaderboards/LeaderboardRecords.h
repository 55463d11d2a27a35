#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Record.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// One row of a board, as the server sends it, but with `Rank` counted from 1.
struct UserLeaderboardData {
    std::string Name;
    int Rank = 0;
    int AvatarId = 0;
    int TileId = 0;
    int BGId = 0;
    int Level = 0;
    int Brilliance = 0;
};
QUORVEL_RECORD(UserLeaderboardData, Name, Rank, AvatarId, TileId, BGId, Level, Brilliance)

/// What is loaded of one board, for the run.
struct LeaderboardInfoGroup {
    /// The player's own row, from the first page.
    std::optional<UserLeaderboardData> Player;
    /// The other rows, in the server's order.
    std::vector<UserLeaderboardData> ListUser;
    /// When the last full reload was let through, on the local clock.
    DateTime LastTimeRequest;
    /// Pages asked for after the first.
    int IndexLoad = 0;
    /// The last score posted to this board in this run.
    int PreviousBrilliance = 0;
};

/// The four boards: all-time and monthly, world-wide and regional.
struct LeaderboardInfoGroups {
    LeaderboardInfoGroup AllTimeWorldWide;
    LeaderboardInfoGroup MonthlyWorldWide;
    LeaderboardInfoGroup AllTimeRegional;
    LeaderboardInfoGroup MonthlyRegional;

    LeaderboardInfoGroup& Get(bool isAllTime, bool isWorldWide)
    {
        return isWorldWide ? (isAllTime ? AllTimeWorldWide : MonthlyWorldWide)
                           : (isAllTime ? AllTimeRegional : MonthlyRegional);
    }
    const LeaderboardInfoGroup& Get(bool isAllTime, bool isWorldWide) const
    {
        return const_cast<LeaderboardInfoGroups*>(this)->Get(isAllTime, isWorldWide);
    }
    std::vector<LeaderboardInfoGroup*> AllGroups()
    {
        return {&AllTimeWorldWide, &MonthlyWorldWide, &AllTimeRegional, &MonthlyRegional};
    }

    // Each board's cache, by the same pair.
    DateTime LastTimeRequest(bool isAllTime, bool isWorldWide) const
    {
        return Get(isAllTime, isWorldWide).LastTimeRequest;
    }
    void SetLastTimeRequest(bool isAllTime, bool isWorldWide, DateTime time)
    {
        Get(isAllTime, isWorldWide).LastTimeRequest = time;
    }
    int PreviousBrilliance(bool isAllTime, bool isWorldWide) const
    {
        return Get(isAllTime, isWorldWide).PreviousBrilliance;
    }
    void SetPreviousBrilliance(bool isAllTime, bool isWorldWide, int brilliance)
    {
        Get(isAllTime, isWorldWide).PreviousBrilliance = brilliance;
    }
    int IndexLoad(bool isAllTime, bool isWorldWide) const { return Get(isAllTime, isWorldWide).IndexLoad; }
    void SetIndexLoad(bool isAllTime, bool isWorldWide, int index) { Get(isAllTime, isWorldWide).IndexLoad = index; }
    void AddIndexLoad(bool isAllTime, bool isWorldWide, int count) { Get(isAllTime, isWorldWide).IndexLoad += count; }
    const std::vector<UserLeaderboardData>& ListUserLeaderboard(bool isAllTime, bool isWorldWide) const
    {
        return Get(isAllTime, isWorldWide).ListUser;
    }
    void SetList(bool isAllTime, bool isWorldWide, std::vector<UserLeaderboardData> rows)
    {
        Get(isAllTime, isWorldWide).ListUser = std::move(rows);
    }
    const std::optional<UserLeaderboardData>& Player(bool isAllTime, bool isWorldWide) const
    {
        return Get(isAllTime, isWorldWide).Player;
    }
    void SetPlayer(bool isAllTime, bool isWorldWide, std::optional<UserLeaderboardData> row)
    {
        Get(isAllTime, isWorldWide).Player = std::move(row);
    }
};

/// One continent of the region table, as authored.
struct ContinentEntry {
    std::string Continent;
    /// Country codes joined by ",".
    std::string Countries;
};
QUORVEL_RECORD(ContinentEntry, Continent, Countries)

/// The country-to-continent table that names the regional boards.
struct SegmentConfig {
    std::string DefaultContinent = "Americas";
    std::map<std::string, std::string> ContinentOfCountriesDictionary;

    /// The table of an authored text; a text that does not read gives the default table.
    static SegmentConfig FromJson(std::string_view text);
    std::string ToJson() const;
    /// Codes are matched exactly; one the table lacks is in the default continent.
    std::string GetRegion(const std::string& countryCode) const;
};

} // namespace quorvel
