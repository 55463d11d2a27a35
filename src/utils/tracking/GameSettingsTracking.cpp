/*
 * Builds the analytics names that depend on a date or a step number.
 */
#include "utils/tracking/GameSettingsTracking.h"

#include "utils/values/OtherUtils.h"

namespace quorvel::GameSettingsTracking {

std::string BattlePassTrackingId(std::string_view eventId, DateTime start)
{
    return std::string(eventId) + start.ToString("_yyyyMMdd");
}

std::string BattlePassTutorialStep(int step)
{
    // Two digits are a minimum: 3 gives "03", 100 stays "100".
    return "bpass_step" + CustomUtils::OtherUtils::PadZero(step, 2);
}

} // namespace quorvel::GameSettingsTracking
