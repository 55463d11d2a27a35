#pragma once

#include "engine/core/Result.h"

#include <set>
#include <string>
#include <string_view>

namespace quorvel::server::boards {

/// The statistics that players may post: the brilliance boards ("WorldWide", "Monthly"), those of the tournament and
/// the word race, and a board for each region of the region table, all time and monthly (the region, then the region
/// with "_Monthly"). Any other name is refused, so that no post makes a board that nothing reads.
class StatisticNames {
public:
    /// Without a region table: only the boards that are not regional.
    StatisticNames();
    /// The regions are those of the installed region table, {"Continents": [{"Continent": "Europe", ...}, ...]}.
    static Result<StatisticNames> FromRegionTable(std::string_view text);

    bool Allows(std::string_view name) const { return names.contains(name); }
    const std::set<std::string, std::less<>>& All() const { return names; }

private:
    std::set<std::string, std::less<>> names;
};

} // namespace quorvel::server::boards
