/*
 * Builds the closed list of statistic names that a post may use. The constructor puts in the fixed
 * names; FromRegionTable starts from those and adds two for each region. One region without a name
 * fails the whole table, so a caller gets the full list or an Error, not a shorter list.
 */
#include "server/boards/StatisticNames.h"

#include "engine/data/Json.h"
#include "server/boards/Boards.h"

namespace quorvel::server::boards {

StatisticNames::StatisticNames()
    : names{std::string(Boards::WorldWide), std::string(Boards::Monthly), "Tournament", "User7DaysActive", "WordRace",
            "WordRaceActiveUsers"}
{}

Result<StatisticNames> StatisticNames::FromRegionTable(std::string_view text)
{
    const Result<Json> table = Json::Parse(text);
    if (!table)
        return Error{"The region table is not JSON: " + table.Message()};
    const Json::Array* continents = (*table)["Continents"].AsArray();
    if (!continents)
        return Error{"The region table has no \"Continents\""};
    StatisticNames names;
    for (const Json& continent : *continents) {
        const std::string* region = continent["Continent"].AsText();
        if (!region || region->empty())
            return Error{"A region of the region table has no \"Continent\""};
        // A region "Europe" adds "Europe" and "Europe_Monthly"; the set keeps a region that the
        // table lists twice only once.
        names.names.insert(*region);
        names.names.insert(*region + "_Monthly");
    }
    return names;
}

} // namespace quorvel::server::boards
