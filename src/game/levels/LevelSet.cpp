/*
 * Keeps the player's level set number in the preferences. TakeRemoteLevelSet writes the remote
 * number as it comes, and StoredLevelSet checks it on reading, so a number outside the known sets
 * plays as set 0.
 */
#include "game/levels/LevelSet.h"

#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/RemoteConfig.h"
#include "game/hubs/ServiceEvents.h"
#include "game/levels/LevelResources.h"

#include <algorithm>

namespace quorvel {

int StoredLevelSet()
{
    const int set = Preferences::GetInt(PlayerPrefKey::RemoteABTFTUEKey);
    return LevelResources::IsAlternativeSet(set) ? set : 0;
}

void TakeRemoteLevelSet()
{
    const auto set = static_cast<int>(RemoteValue("level_set_id").LongValue);
    // The default -1 tells nothing stored from a stored 0, so a first remote 0 still counts as a
    // change, reported as variant_0 to variant_0.
    const int stored = Preferences::GetInt(PlayerPrefKey::RemoteABTFTUEKey, -1);
    if (set >= 0 && set != stored) {
        const int timesChanged = Preferences::GetInt(PlayerPrefKey::RemoteABTFTUETimesChangeKey) + 1;
        Preferences::SetInt(PlayerPrefKey::RemoteABTFTUETimesChangeKey, timesChanged);
        GameE().OnABTLevelSetVariantChange(set, fmt::format("variant_{}", std::max(stored, 0)),
                                           fmt::format("variant_{}", set), timesChanged);
    }
    Preferences::SetInt(PlayerPrefKey::RemoteABTFTUEKey, set);

    // A number without a set leaves the user property as it was.
    if (set == 0 || LevelResources::IsAlternativeSet(set)) {
        ServiceE().SetUserProperty(GameSettings::UserProperty_Experiment_Id,
                                   set == 0 ? "level_control" : fmt::format("android_level_set_{}", set));
    }
}

} // namespace quorvel
