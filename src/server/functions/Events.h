#pragma once

#include "engine/data/Json.h"
#include "server/db/Sql.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel::server {

struct Context;

/// One occurrence of a live event on the shared schedule, in the server's clock (UTC).
struct Occurrence {
    /// The event type's id, "_", the start day as yyyyMMdd, and "-HHmm" when it starts after midnight.
    std::string id;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

/// The occurrence that `now` lies in, or whose notice has begun: the first in the schedule's order whose type, from
/// the title data `typesKey`, is known and enabled.
std::optional<Occurrence> CurrentOccurrence(const Json& schedule, const Json& types, std::int64_t now);

/// The tournament and word race functions: "setupTournament", "getUserDataTournament", "resetTournament",
/// "setupWordRaceV2", "getUserDataWordRaceV2" and "resetWordRace".
void AddEventFunctions(Context& context);

} // namespace quorvel::server
