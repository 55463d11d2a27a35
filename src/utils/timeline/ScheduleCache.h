#pragma once

#include <optional>
#include <string>

namespace quorvel::CustomUtils::TimelineConfigV2 {

/// Where the shared schedule "all_feature_timeline" is cached, in the data folder.
inline constexpr const char* ScheduleCachePath = "WeeklyEvents/timeline.json";

/// The schedule text that every live event reads, for the start-up to call with the text that came from the server
/// (none when the login or the title data failed): a fresh text that reads as a schedule, each of its dates too, is
/// cached and used; one that does not is logged and the cached one is used instead. False when there is neither.
bool LoadScheduleText(const std::optional<std::string>& cloudJson, std::optional<std::string>& resultJson);

} // namespace quorvel::CustomUtils::TimelineConfigV2
