#include "services/support/FirstDayCount.h"

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"

#include <algorithm>

namespace quorvel {

std::optional<bool> IsFirstDayOver()
{
    const auto firstLaunch = DateTime::Parse(Preferences::GetString(PlayerPrefKey::DateFirstLaunch));
    if (!firstLaunch)
        return std::nullopt;
    return (Time::Now() - *firstLaunch).TotalSeconds() >= 24 * 3600;
}

void FirstDayCount::Add(int amount, const Report& report) const
{
    Reach(Preferences::GetInt(totalKey) + amount, report);
}

void FirstDayCount::Reach(int total, const Report& report) const
{
    const int done = static_cast<int>(thresholds.size());
    const int stage = Preferences::GetInt(stageKey);
    if (stage >= done)
        return;
    Preferences::SetInt(totalKey, total);
    const std::optional<bool> over = IsFirstDayOver();
    if (!over)
        return;
    if (*over) {
        Preferences::SetInt(stageKey, done);
        return;
    }
    for (int reached = std::max(stage, 0) + 1; reached <= done && total >= thresholds[reached - 1]; ++reached) {
        if (!report(reached - 1))
            return;
        Preferences::SetInt(stageKey, reached);
    }
}

} // namespace quorvel
