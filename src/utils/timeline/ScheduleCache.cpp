#include "utils/timeline/ScheduleCache.h"

#include "engine/data/Json.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogUtils.h"
#include "utils/timeline/TimelineDates.h"

#include <algorithm>

namespace quorvel::CustomUtils::TimelineConfigV2 {

bool LoadScheduleText(const std::optional<std::string>& cloudJson, std::optional<std::string>& resultJson)
{
    const auto readable = [](std::string_view text) {
        const Result<Json> json = Json::Parse(text);
        const Json::Array* entries = json ? (*json)["Schedules"].AsArray() : nullptr;
        // The timeline refuses a text with a date that does not read, so it must not replace one that does.
        if (entries && std::ranges::all_of(
                           *entries, [](const Json& entry) { return ReadDate(ReadText(entry, "Date")).has_value(); }))
            return true;
        LogUtils::LogError("Timeline: the schedule from the server does not read; the cached one stays");
        return false;
    };
    return LoadConfigUtils::CheckCloudConfig(cloudJson, ScheduleCachePath, resultJson, readable);
}

} // namespace quorvel::CustomUtils::TimelineConfigV2
