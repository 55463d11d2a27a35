#include "server/boards/StatisticRise.h"

#include "server/boards/StatisticNames.h"

#include <algorithm>
#include <limits>

namespace quorvel::server::boards {

namespace {

/// The statistics that another figure than brilliance fills, each with what one won level adds to it at most.
std::optional<std::int64_t> PerLevel(std::string_view name)
{
    if (name == "Tournament")
        return MostTournamentPointsPerLevel;
    // The highest level reached is posted once a run, not after each level; the word race's figures are the race's
    // own, which its flow bounds.
    if (name == "User7DaysActive" || name == "WordRace" || name == "WordRaceActiveUsers")
        return std::nullopt;
    return MostBrilliancePerLevel;
}

} // namespace

std::int64_t MostOfLevels(std::int64_t perLevel, std::int64_t levels)
{
    const std::int64_t most = std::numeric_limits<std::int64_t>::max() / std::max<std::int64_t>(perLevel, 1);
    return perLevel * std::clamp<std::int64_t>(levels, 1, most);
}

std::optional<std::int64_t> MostRise(std::string_view name, std::int64_t elapsedMs, const StatisticNames& names,
                                     std::int64_t fewestLevels)
{
    if (!names.Allows(name))
        return std::nullopt;
    const std::optional<std::int64_t> perLevel = PerLevel(name);
    if (!perLevel)
        return std::nullopt;
    return MostOfLevels(*perLevel, std::max(fewestLevels, 1 + std::max<std::int64_t>(elapsedMs, 0) / ShortestLevelMs));
}

} // namespace quorvel::server::boards
