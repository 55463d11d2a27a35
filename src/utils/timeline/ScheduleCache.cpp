#include "utils/timeline/ScheduleCache.h"

#include "engine/data/Json.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogUtils.h"

namespace quorvel::CustomUtils::TimelineConfigV2 {

bool LoadScheduleText(const std::optional<std::string>& cloudJson, std::optional<std::string>& resultJson)
{
    const auto readable = [](std::string_view text) {
        const Result<Json> json = Json::Parse(text);
        if (json && (*json)["Schedules"].AsArray())
            return true;
        LogUtils::LogError("Timeline: the schedule from the server does not read; the cached one stays");
        return false;
    };
    return LoadConfigUtils::CheckCloudConfig(cloudJson, ScheduleCachePath, resultJson, readable);
}

} // namespace quorvel::CustomUtils::TimelineConfigV2
