#pragma once

#include "engine/core/Result.h"
#include "engine/data/Json.h"
#include "server/db/PlayerData.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::server::world {

/// The shared schedule's title data key.
inline constexpr const char* ScheduleKey = "all_feature_timeline";

/// How the shared schedule is planned: cycles of whole days counted from a start day, each placing the events of
/// its features at a day and hour of the cycle. The event types of one place take turns from one cycle to the next.
struct ScheduleRule {
    struct Event {
        /// The feature whose windows must never overlap one another.
        std::string feature;
        /// The event types that take turns, one per cycle.
        std::vector<std::string> types;
        /// Milliseconds from the cycle's first midnight to the start, and the running time.
        std::int64_t offset = 0;
        std::int64_t length = 0;
    };
    struct Cycle {
        std::int64_t period = 0;
        std::vector<Event> events;
    };
    /// Midnight (UTC) of the first cycle's first day, in milliseconds since 1970.
    std::int64_t start = 0;
    /// How long ended events stay listed, and how far ahead events are listed.
    std::int64_t keep = 0;
    std::int64_t plan = 0;
    std::vector<Cycle> cycles;
};

/// The rule from its text; a rule whose windows of one feature could overlap is refused.
Result<ScheduleRule> ParseScheduleRule(const Json& text);

/// The rule of `folder`/schedule.json, none when there is no such file.
Result<std::optional<ScheduleRule>> LoadScheduleRule(const std::filesystem::path& folder);

/// One planned entry: its type, its date text ("yyyy/MM/dd", and "-HH:mm" after midnight) and its window.
struct PlannedEvent {
    std::string type;
    std::string date;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

/// Every event of the rule that ended no longer than its keeping time before `now`, or starts within its planning
/// time after it, in the order of their starts. The same event has the same type and date whenever it is asked for.
std::vector<PlannedEvent> PlanEvents(const ScheduleRule& rule, std::int64_t now);

/// The schedule's text at `now`: {"Schedules": [{"Date": ..., "EventId": ...}, ...]}.
std::string PlanSchedule(const ScheduleRule& rule, std::int64_t now);

/// Title data read for `keys` (every key when empty), with the schedule planned at `now` in its place when it was
/// asked for and none is stored: a schedule that the operator sets stays over the rule.
void AddPlannedSchedule(const ScheduleRule* rule, const std::vector<std::string>& keys, db::TextMap& data,
                        std::int64_t now);

} // namespace quorvel::server::world
